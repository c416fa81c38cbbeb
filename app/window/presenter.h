#pragma once

#include "model/finder_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace korvane::window {

/// What one area of the window says and allows. Its properties are read from the model on demand and all
/// notify through `changed()`, so each getter has to be cheap. Main thread only; the model must outlive it.
class Presenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit Presenter(model::FinderModel& model);

signals:
    void changed();

protected:
    [[nodiscard]] model::FinderModel& model() const { return model_; }

    /// Brings whatever is kept between changes up to date, before the views hear of a change of the model.
    virtual void update() {}

    /// For an operation that opens a chooser or an alert. Those run an event loop of their own, so the
    /// operation waits until the QML handler has returned, and is dropped if a dialog is open by then.
    void runWithDialogs(std::function<void()> operation);

private:
    model::FinderModel& model_;
};

} // namespace korvane::window
