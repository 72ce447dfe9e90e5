// A small FUSE file system for the tests: a share that can stop answering.
// It shows a fixed tree (a folder "Documents" with two files, and a file
// "notes.txt"). SIGUSR1 stalls it: from then on every operation waits,
// as on a share whose server has gone, until SIGUSR2 releases it. It
// writes one letter to its standard output for each event: M mounted,
// S stalled, R released, W a request held by the stall. SIGTERM
// and SIGINT release it and end it, which unmounts it.
//
//   lanterra_test_stallfs MOUNTPOINT [fuse options...]   (runs in the foreground)

#define FUSE_USE_VERSION 31

#include <fuse3/fuse.h>
#include <fuse3/fuse_lowlevel.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::atomic<bool> stalled{false};
std::atomic<bool> ending{false};
fuse* running = nullptr;

void say(char what) { (void)!::write(STDOUT_FILENO, &what, 1); }

// Waits while stalled, after saying 'W' so that a test knows a request is
// held. A server that has gone answers nothing; polling here is this fake
// server's own business, not a test's timing.
void waitWhileStalled() {
    if (stalled.load() && !ending.load()) say('W');
    while (stalled.load() && !ending.load()) ::usleep(5000);
}

struct Node {
    std::string_view path;
    bool isDirectory;
};

constexpr Node tree[] = {
    {"/", true},
    {"/Documents", true},
    {"/Documents/plan.txt", false},
    {"/Documents/report.pdf", false},
    {"/notes.txt", false},
};

const Node* find(std::string_view path) {
    for (const Node& node : tree) {
        if (node.path == path) return &node;
    }
    return nullptr;
}

std::string_view parentOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

int getattr(const char* path, struct stat* st, fuse_file_info*) {
    waitWhileStalled();
    const Node* node = find(path);
    if (!node) return -ENOENT;
    std::memset(st, 0, sizeof *st);
    st->st_mode = node->isDirectory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    st->st_nlink = node->isDirectory ? 2 : 1;
    return 0;
}

int opendir(const char* path, fuse_file_info*) {
    waitWhileStalled();
    const Node* node = find(path);
    if (!node) return -ENOENT;
    return node->isDirectory ? 0 : -ENOTDIR;
}

int readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    waitWhileStalled();
    const std::string_view directory(path);
    fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
    fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
    for (const Node& node : tree) {
        if (node.path == "/" || parentOf(node.path) != directory) continue;
        const std::string name(node.path.substr(node.path.rfind('/') + 1));
        fill(buffer, name.c_str(), nullptr, 0, fuse_fill_dir_flags{});
    }
    return 0;
}

int open(const char* path, fuse_file_info*) {
    waitWhileStalled();
    return find(path) ? 0 : -ENOENT;
}

int read(const char*, char*, size_t, off_t, fuse_file_info*) {
    waitWhileStalled();
    return 0;
}

int statfs(const char*, struct statvfs* st) {
    waitWhileStalled();
    std::memset(st, 0, sizeof *st);
    st->f_bsize = 4096;
    st->f_namemax = 255;
    return 0;
}

void onSignal(int signal) {
    if (signal == SIGUSR1) {
        stalled = true;
        say('S');
    } else if (signal == SIGUSR2) {
        stalled = false;
        say('R');
    } else {
        ending = true;
        stalled = false;
        if (running) fuse_exit(running);
    }
}

// Mounts at the parsed mount point and serves until told to end.
int serve(fuse_args& args, fuse_cmdline_opts& options, const fuse_operations& operations) {
    if (fuse_parse_cmdline(&args, &options) != 0 || options.mountpoint == nullptr) return 2;
    fuse* fs = fuse_new(&args, &operations, sizeof operations, nullptr);
    if (!fs) return 3;
    if (fuse_mount(fs, options.mountpoint) != 0) {
        fuse_destroy(fs);
        return 4;
    }
    running = fs;
    say('M');
    // Several threads, so that one stalled request does not keep the
    // release signal's effect from the others.
    const int status = fuse_loop_mt(fs, 0);
    running = nullptr;
    fuse_unmount(fs);
    fuse_destroy(fs);
    return status == 0 ? 0 : 5;
}

}  // namespace

int main(int argc, char** argv) {
    fuse_operations operations{};
    operations.getattr = getattr;
    operations.opendir = opendir;
    operations.readdir = readdir;
    operations.open = open;
    operations.read = read;
    operations.statfs = statfs;

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGUSR1, SIGUSR2, SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);

    fuse_args args = FUSE_ARGS_INIT(argc, argv);
    fuse_cmdline_opts options{};
    const int status = serve(args, options, operations);
    // What parsing the command line allocated.
    std::free(options.mountpoint);
    fuse_opt_free_args(&args);
    return status;
}
