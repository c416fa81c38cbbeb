/*
 * Offers the scan's settings and folder state to QML without keeping a copy: the getters read the
 * model and the setters forward to it. All properties share the one signal, changed, so a single
 * emission makes their bindings read again. The setters emit nothing themselves.
 */
#pragma once

#include "window/presenter.h"

namespace korvane::window {

/// The mode and the settings of the next scan. Changing them never starts one.
class ScanControlsPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool includeHiddenAndSystem READ includeHiddenAndSystem WRITE setIncludeHiddenAndSystem NOTIFY
                   changed)
    Q_PROPERTY(bool includePackages READ includePackages WRITE setIncludePackages NOTIFY changed)
    Q_PROPERTY(bool watching READ watching WRITE setWatching NOTIFY changed)
    Q_PROPERTY(bool canWatch READ canWatch NOTIFY changed)
    Q_PROPERTY(QString watchWarning READ watchWarning NOTIFY changed)
    Q_PROPERTY(int exclusionCount READ exclusionCount NOTIFY changed)
    Q_PROPERTY(bool hasFolders READ hasFolders NOTIFY changed)
    Q_PROPERTY(bool needsRefresh READ needsRefresh NOTIFY changed)
    Q_PROPERTY(QString refreshNotice READ refreshNotice NOTIFY changed)

public:
    enum class Mode { SameFilename, ExactContents, SimilarPhotos };
    // Registers the enumerators with Qt's meta-object system, so that QML can name them.
    Q_ENUM(Mode)

    using Presenter::Presenter;

    [[nodiscard]] Mode mode() const;
    [[nodiscard]] bool includeHiddenAndSystem() const { return model().includeHiddenAndSystem(); }
    [[nodiscard]] bool includePackages() const { return model().includePackages(); }
    [[nodiscard]] bool watching() const { return model().watchSelectedFolders(); }
    // Needs at least one folder and an idle model. This only informs the view: setWatching()
    // forwards its value without testing it.
    [[nodiscard]] bool canWatch() const { return hasFolders() && !model().busy(); }
    // No warning becomes an empty string, so the property has text to give in either case.
    [[nodiscard]] QString watchWarning() const { return model().folderWatchWarning().value_or(QString()); }
    // The property is declared as int, so the size is converted explicitly.
    [[nodiscard]] int exclusionCount() const { return static_cast<int>(model().protectedFolders().size()); }
    [[nodiscard]] bool hasFolders() const { return !model().scanFolders().empty(); }
    [[nodiscard]] bool needsRefresh() const { return model().scanNeedsRefresh(); }
    [[nodiscard]] QString refreshNotice() const;

    void setMode(Mode mode);
    void setIncludeHiddenAndSystem(bool include) { model().setIncludeHiddenAndSystem(include); }
    void setIncludePackages(bool include) { model().setIncludePackages(include); }
    void setWatching(bool watching) { model().setWatchingSelectedFolders(watching); }
};

} // namespace korvane::window
