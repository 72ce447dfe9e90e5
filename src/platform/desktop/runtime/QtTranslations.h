#pragma once

#include <memory>
#include <string>
#include <vector>

class QTranslator;

namespace lanterra::desktop {

// The translations of the desktop's own windows and of Qt's standard texts
// (the Cancel and OK of its buttons) in one language, installed on the
// running application for as long as this object lives. English is the
// texts' own language and needs none; a language without translations
// leaves the texts in English.
class QtTranslations {
public:
    // Loads lanterra_<language>.qm from the first of `directories` that has
    // it, and Qt's qtbase_<language>.qm from Qt's own translations.
    QtTranslations(const std::string& language, const std::vector<std::string>& directories);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Where the program's translations are: the translations folder of its
    // resources (installed), then the one of the build tree it was built in.
    static std::vector<std::string> directoriesFor(const std::string& resourcesDirectory);

    bool hasOwnTranslation() const { return own_ != nullptr; }
    bool hasQtTranslation() const { return qt_ != nullptr; }

private:
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

}  // namespace lanterra::desktop
