#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace korvane::style {

/// The order of siblings, which is the order of Tab and of a screen reader among them. QML can read it from
/// `children` but not change it. Main thread only.
class Stacking : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// Puts the items, which must be siblings, one after another in the order given, and leaves the rest
    /// where they are. Anything that is not an item of the same parent as the first is left out.
    Q_INVOKABLE static void putInOrder(const QVariantList& items);
};

} // namespace korvane::style
