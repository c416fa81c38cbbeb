#pragma once

#include "support/temp_folder.h"
#include "support/window_driver.h"

#include <QDir>

namespace korvane::screenshots {

/// A new home with made-up files in it, and the folder that the pictures go to.
class Studio {
public:
    explicit Studio(const QDir& output);

    /// See sample_files.h for what it holds.
    [[nodiscard]] const testing::TempFolder& home() const { return home_; }

    /// Writes NAME.png.
    void shoot(const testing::WindowDriver& window, const QString& name) const;
    /// For the main window: NAME.png at its default size and NAME-small.png at its least.
    void shootBothSizes(const testing::WindowDriver& window, const QString& name) const;

private:
    testing::TempHome home_;
    QDir output_;
};

} // namespace korvane::screenshots
