<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Japanese texts of the desktop's own windows and notices. The contexts are
     the classes' full names (with their namespace), as tr() looks them up. -->
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>lanterra::desktop::ConnectToServerDialog</name>
    <message>
        <source>Connect to Server</source>
        <translation>サーバへ接続</translation>
    </message>
    <message>
        <source>Server address:</source>
        <translation>サーバアドレス:</translation>
    </message>
    <message>
        <source>smb://server/share, or a server name</source>
        <translation>smb://サーバ/共有名、またはサーバ名</translation>
    </message>
    <message>
        <source>Servers on the network:</source>
        <translation>ネットワーク上のサーバ:</translation>
    </message>
    <message>
        <source>Recent servers:</source>
        <translation>最近使ったサーバ:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Type the address of a server, for example smb://server/share, or a server name.</source>
        <translation>サーバのアドレスを入力してください（例：smb://サーバ/共有名、またはサーバ名）。</translation>
    </message>
    <message>
        <source>Lanterra connects to smb, afp, nfs, sftp, ftp, ftps, dav and davs servers: type smb://server/share, another share URL, or a server name.</source>
        <translation>Lanterra が接続できるのは smb、afp、nfs、sftp、ftp、ftps、dav、davs のサーバです。smb://サーバ/共有名、ほかの共有の URL、またはサーバ名を入力してください。</translation>
    </message>
    <message>
        <source>The address names no server: after the protocol come two slashes and the server, as in smb://server/share.</source>
        <translation>アドレスにサーバがありません。プロトコルの後にスラッシュ 2 つとサーバ名を続けてください（例：smb://サーバ/共有名）。</translation>
    </message>
    <message>
        <source>The port after the server and a colon must be a number from 1 to 65535, as in smb://server:445/share.</source>
        <translation>サーバ名の後のコロンに続くポートは 1〜65535 の数字にしてください（例：smb://サーバ:445/共有名）。</translation>
    </message>
    <message>
        <source>The address holds characters it cannot hold as they are: write a space as %20, as in smb://server/My%20Share.</source>
        <translation>アドレスにそのままでは使えない文字があります。スペースは %20 と書いてください（例：smb://サーバ/My%20Share）。</translation>
    </message>
    <message>
        <source>Looking for the shares on %1…</source>
        <translation>%1 の共有を探しています…</translation>
    </message>
    <message>
        <source>The shares of %1 could not be listed: %2</source>
        <translation>%1 の共有の一覧を取得できませんでした: %2</translation>
    </message>
    <message>
        <source>%1 offers no shares to connect to. Type the address of a share, as in smb://%1/share.</source>
        <translation>%1 には接続できる共有がありません。共有のアドレスを入力してください（例：smb://%1/共有名）。</translation>
    </message>
    <message>
        <source>Shares on %1 (choose one and connect):</source>
        <translation>%1 の共有（選んで接続してください）:</translation>
    </message>
</context>
<context>
    <name>DefaultApplicationOpener</name>
    <message>
        <source>“%1” could not be opened.</source>
        <translation>「%1」を開けませんでした。</translation>
    </message>
</context>
<context>
    <name>lanterra::desktop::MountPasswordDialog</name>
    <message>
        <source>Connect to %1</source>
        <translation>%1 に接続</translation>
    </message>
    <message>
        <source>The server “%1” asks you to sign in.</source>
        <translation>サーバ「%1」に接続するには、ログインが必要です。</translation>
    </message>
    <message>
        <source>Connect as guest</source>
        <translation>ゲストとして接続</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>ユーザ名:</translation>
    </message>
    <message>
        <source>Domain:</source>
        <translation>ドメイン:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>The server did not accept the user name or password. Check them and try again.</source>
        <translation>ユーザ名またはパスワードがサーバに受け付けられませんでした。確認して、もう一度入力してください。</translation>
    </message>
    <message>
        <source>The server did not accept a guest connection. Sign in with a user name and password.</source>
        <translation>サーバはゲストとしての接続を受け付けませんでした。ユーザ名とパスワードでログインしてください。</translation>
    </message>
    <message>
        <source>Remember this password in the keyring</source>
        <translation>このパスワードをキーリングに保存</translation>
    </message>
</context>
<context>
    <name>ShareMounter</name>
    <message>
        <source>The server did not accept the user name or password.</source>
        <translation>ユーザ名またはパスワードがサーバに受け付けられませんでした。</translation>
    </message>
    <message>
        <source>Could not connect to “%1”.</source>
        <translation>「%1」に接続できませんでした。</translation>
    </message>
</context>
<context>
    <name>ShareMountOperation</name>
    <message>
        <source>The password for “%1” could not be saved in the keyring.</source>
        <translation>「%1」のパスワードをキーリングに保存できませんでした。</translation>
    </message>
    <message>
        <source>The keyring is locked. Unlock it when asked, then connect again and tick the box to remember the password.</source>
        <translation>キーリングがロックされています。求められたらロックを解除し、もう一度接続してパスワードを保存するチェックボックスをオンにしてください。</translation>
    </message>
    <message>
        <source>No keyring (Secret Service) answers. Start one, for example GNOME Keyring or KWallet, then connect again and tick the box to remember the password.</source>
        <translation>キーリング（Secret Service）が応答しません。GNOME Keyring や KWallet などを起動し、もう一度接続してパスワードを保存するチェックボックスをオンにしてください。</translation>
    </message>
</context>
<context>
    <name>MountFailureSentence</name>
    <message>
        <source>The server “%1” did not accept the user name or password, or does not let this user use the share. Check them and connect again.</source>
        <translation>サーバ「%1」がユーザ名またはパスワードを受け付けなかったか、このユーザに共有の使用を許可していません。確認してから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>No server named “%1” was found. Check the address, and that this computer is connected to the network.</source>
        <translation>「%1」という名前のサーバが見つかりませんでした。アドレスと、このコンピュータがネットワークに接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>The server “%1” did not answer in time. Check that it is on and reachable from this computer, then try again.</source>
        <translation>サーバ「%1」から時間内に応答がありませんでした。サーバが起動していて、このコンピュータから接続できることを確認してから、もう一度試してください。</translation>
    </message>
    <message>
        <source>The server “%1” has no share at that address. Check the share's name in the address.</source>
        <translation>サーバ「%1」のそのアドレスに共有がありません。アドレスの共有名を確認してください。</translation>
    </message>
    <message>
        <source>The server “%1” refused the connection. Check the address and port, and that file sharing is turned on at the server.</source>
        <translation>サーバ「%1」に接続を拒否されました。アドレスとポート、およびサーバでファイル共有がオンになっていることを確認してください。</translation>
    </message>
    <message>
        <source>The server “%1” cannot be reached. Check that this computer is connected to the network.</source>
        <translation>サーバ「%1」に到達できません。このコンピュータがネットワークに接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>This computer cannot connect to “%1” this way. Check the protocol in the address, and that GVfs's back-end for it is installed.</source>
        <translation>このコンピュータはこの方法で「%1」に接続できません。アドレスのプロトコルと、それに対応する GVfs のバックエンドがインストールされていることを確認してください。</translation>
    </message>
    <message>
        <source>The share on the server “%1” could not be connected. Check the address, that the server is reachable, and the user name and password.</source>
        <translation>サーバ「%1」の共有に接続できませんでした。アドレス、サーバに接続できること、ユーザ名とパスワードを確認してください。</translation>
    </message>
</context>
<context>
    <name>VolumeUnmounter</name>
    <message>
        <source>The share does not answer.</source>
        <translation>共有が応答しません。</translation>
    </message>
    <message>
        <source>“%1” could not be ejected.</source>
        <translation>「%1」を取り出せませんでした。</translation>
    </message>
    <message>
        <source>Close the files and programs that use it, then choose Eject again.</source>
        <translation>使用中のファイルやプログラムを閉じてから、もう一度取り出してください。</translation>
    </message>
</context>
<context>
    <name>FileManagerName</name>
    <message>
        <source>File Manager</source>
        <translation>ファイルマネージャ</translation>
    </message>
</context>
<context>
    <name>lanterra::desktop::NoTrayNotice</name>
    <message>
        <source>Lanterra needs a system tray</source>
        <translation>Lanterra にはシステムトレイが必要です</translation>
    </message>
    <message>
        <source>Its icon lives in the system tray, which GNOME shows only with the AppIndicator extension: install gnome-shell-extension-appindicator, turn on "AppIndicator and KStatusNotifierItem Support" in the Extensions app, then log out and in again. The icon appears as soon as there is a tray.</source>
        <translation>アイコンはシステムトレイに表示されますが、GNOME では AppIndicator 拡張機能がないとトレイが表示されません。gnome-shell-extension-appindicator をインストールし、「拡張機能」アプリで「AppIndicator and KStatusNotifierItem Support」をオンにしてから、ログインし直してください。トレイが現れるとすぐにアイコンが表示されます。</translation>
    </message>
    <message>
        <source>Its icon lives in the system tray, and this desktop shows none: add a system tray (status notifier or notification area) to your panel. The icon appears as soon as there is a tray.</source>
        <translation>アイコンはシステムトレイに表示されますが、このデスクトップにはトレイがありません。パネルにシステムトレイ（ステータス通知または通知領域）を追加してください。トレイが現れるとすぐにアイコンが表示されます。</translation>
    </message>
</context>
</TS>
