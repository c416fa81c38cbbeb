#pragma once

#include "model/model_test.h"
#include "window/frame/finder_presenter.h"

#include <QAbstractItemModelTester>

namespace korvane::window {

using namespace Qt::StringLiterals;
using model::Names;
using platform::FilePath;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// One role of every row of a list.
inline QVariantList column(const QAbstractItemModel* list, const QByteArray& roleName) {
    QVariantList values;
    for (int row = 0; row < list->rowCount(); ++row) {
        values.append(list->data(list->index(row, 0), list->roleNames().key(roleName)));
    }
    return values;
}

/// The window's presenters over the real model. Qt's tester watches their lists throughout.
class PresenterTest : public model::ModelTest {
protected:
    PresenterTest() { present(); }

    /// As if the application were quit and started again.
    void restart() {
        finder.reset();
        ModelTest::restart();
        present();
    }

    std::unique_ptr<FinderPresenter> finder;

private:
    void present() {
        finder = std::make_unique<FinderPresenter>(*model, workspace);
        for (QAbstractItemModel* list :
             {finder->groupList()->rows(), finder->groupDetail()->rows(), finder->issues()->rows(),
              finder->review()->rows(), finder->history()->rows(), finder->folders()->preferred(),
              finder->folders()->excluded()}) {
            new QAbstractItemModelTester(list, QAbstractItemModelTester::FailureReportingMode::Fatal, list);
        }
    }
};

} // namespace korvane::window

inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.toString().toStdString();
}
