/*
 * Finds an installed update program that suits the running desktop and starts it on its own. Both
 * public functions go through installedUpdater(), which looks anew at each call, so an updater
 * removed after hasUpdater() makes startUpdater() return false.
 */
#include "platform/desktop/updater.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <vector>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

struct Updater {
    QString desktop; ///< As `XDG_CURRENT_DESKTOP` names the one that it belongs to.
    QString program;
    QStringList arguments;
};

std::optional<Updater> installedUpdater() {
    std::vector<Updater> updaters{
        {u"ubuntu"_s, u"update-manager"_s, {}},
        {u"GNOME"_s, u"gnome-software"_s, {u"--mode=updates"_s}},
        {u"KDE"_s, u"plasma-discover"_s, {u"--mode"_s, u"update"_s}},
        {u"X-Cinnamon"_s, u"mintupdate"_s, {}},
        {u"Pantheon"_s, u"io.elementary.appcenter"_s, {u"--show-updates"_s}},
        {u"XFCE"_s, u"gpk-update-viewer"_s, {}},
    };
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    // Matches move to the front and both halves keep their order. With `ubuntu:GNOME`,
    // update-manager is tried first, then gnome-software, then the others, so a foreign updater
    // still serves when no matching one is installed.
    std::ranges::stable_partition(updaters,
                                  [&](const Updater& updater) { return desktops.contains(updater.desktop); });
    for (Updater& updater : updaters) {
        updater.program = QStandardPaths::findExecutable(updater.program);
        if (!updater.program.isEmpty()) {
            return updater;
        }
    }
    return std::nullopt;
}

} // namespace

bool hasUpdater() {
    return installedUpdater().has_value();
}

bool startUpdater() {
    const std::optional<Updater> updater = installedUpdater();
    if (!updater) {
        return false;
    }
    QProcess process;
    process.setProgram(updater->program);
    process.setArguments(updater->arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached, the updater outlives both this local QProcess and the application.
    return process.startDetached();
}

} // namespace korvane::platform
