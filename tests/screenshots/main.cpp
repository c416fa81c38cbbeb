/*
 * Reads the output folder and an optional list of series from the command line, then runs the
 * chosen series, or all of them when none is named. An exception from any scene ends the run with
 * exit code 1.
 */
#include "scenes.h"

#include "shell/korvane_app.h"
#include "style/look.h"

#include <QApplication>
#include <QLocale>

#include <iostream>

namespace korvane::screenshots {
namespace {

struct Series {
    QString name;
    void (*run)(const Studio&);
};

const Series allSeries[] = {
    {"finder", finderScenes},
    {"previews", previewScenes},
    {"sheets", sheetScenes},
    {"welcome", welcomeScenes},
};

void run(const QString& output, QStringList wanted) {
    const bool all = wanted.empty();
    for (const Series& series : allSeries) {
        if (wanted.removeAll(series.name) > 0 || all) {
            // A new Studio for each series gives it fresh sample files, whatever the one before
            // moved or deleted.
            series.run(Studio(QDir(output).absolutePath()));
        }
    }
    // Names that matched were taken out above, so what is left is unknown. With "finder typo",
    // finder runs first and the error follows.
    if (!wanted.empty()) {
        throw std::runtime_error("There is no series named " + wanted.first().toStdString());
    }
}

} // namespace
} // namespace korvane::screenshots

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Usage: korvane-screenshots FOLDER [SERIES...]\n";
        return 2;
    }
    try {
        const korvane::testing::TempHome home;
        korvane::shell::KorvaneApp::announceIdentity();
        const QApplication application(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        korvane::style::applyLook();
        korvane::screenshots::run(QApplication::arguments()[1], QApplication::arguments().mid(2));
    } catch (const std::exception& error) {
        std::cerr << "korvane-screenshots: " << error.what() << '\n';
        return 1;
    }
}
