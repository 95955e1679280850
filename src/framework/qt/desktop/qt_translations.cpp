/*
 * Loads the qtbase catalogue for the system's locale and installs it at most once for an
 * application object; a failed load leaves nothing behind, so a later call tries again.
 */
#include "framework/qt/desktop/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>

void loadQtTranslations()
{
    // The application owns the translator, and QPointer turns null when it is deleted with it.
    static QPointer<QTranslator> installed;
    if (installed || !QCoreApplication::instance())
        return;
    const QLocale locale = QLocale::system();
    const QStringList languages = locale.uiLanguages();
    // Only the most preferred language decides: English before German loads nothing.
    const QLocale::Language first = languages.isEmpty() ? QLocale::C : QLocale(languages.front()).language();
    if (first == QLocale::C || first == QLocale::English)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    installed = translator.release();
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}
