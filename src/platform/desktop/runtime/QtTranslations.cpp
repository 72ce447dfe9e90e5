/*
 * Installs one QTranslator for the program's own texts and one for Qt's, each only when its file
 * loads, and removes them when the object goes.
 */
#include "platform/desktop/runtime/QtTranslations.h"
#include "LanterraPaths.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace lanterra::desktop {

namespace {

const std::string sourceLanguage = "en";

// Tries each directory in order and installs the first that loads; nullptr, with nothing
// installed, when none does, so only installed translators are kept.
std::unique_ptr<QTranslator> installed(const QString& fileName, const std::vector<std::string>& directories) {
    auto translator = std::make_unique<QTranslator>();
    for (const std::string& directory : directories) {
        if (translator->load(fileName, QString::fromStdString(directory))) {
            QCoreApplication::installTranslator(translator.get());
            return translator;
        }
    }
    return nullptr;
}

}  // namespace

QtTranslations::QtTranslations(const std::string& language, const std::vector<std::string>& directories) {
    // An empty language or the source one leaves both translators null.
    if (language.empty() || language == sourceLanguage) return;
    const QString code = QString::fromStdString(language);
    own_ = installed(QStringLiteral("lanterra_") + code, directories);
    // Qt's file is looked for only in Qt's translations path, never in `directories`.
    qt_ = installed(QStringLiteral("qtbase_") + code,
                    {QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()});
}

QtTranslations::~QtTranslations() {
    for (const auto* translator : {own_.get(), qt_.get()}) {
        if (translator) QCoreApplication::removeTranslator(const_cast<QTranslator*>(translator));
    }
}

std::vector<std::string> QtTranslations::directoriesFor(const std::string& resourcesDirectory) {
    return {resourcesDirectory + "/translations", LANTERRA_BUILD_TRANSLATIONS_DIR};
}

}  // namespace lanterra::desktop
