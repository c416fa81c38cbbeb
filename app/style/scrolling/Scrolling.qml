pragma Singleton
import QtQuick

// How every list and area scrolls under the keyboard and the wheel.
QtObject {
    function scrollTo(view: Flickable, x: real, y: real) {
        view.contentX = Math.max(view.originX - view.leftMargin, Math.min(x, view.originX + view.contentWidth + view.rightMargin - view.width));
        view.contentY = Math.max(view.originY - view.topMargin, Math.min(y, view.originY + view.contentHeight + view.bottomMargin - view.height));
    }

    // Returns whether the key is one that scrolls.
    function scrollByKey(view: Flickable, key: int): bool {
        const line = 40;
        const page = view.height - line;
        const step = {
            [Qt.Key_Left]: [-line, 0],
            [Qt.Key_Right]: [line, 0],
            [Qt.Key_Up]: [0, -line],
            [Qt.Key_Down]: [0, line],
            [Qt.Key_PageUp]: [0, -page],
            [Qt.Key_PageDown]: [0, page],
            [Qt.Key_Home]: [0, -Infinity],
            [Qt.Key_End]: [0, Infinity]
        }[key];
        if (step)
            scrollTo(view, view.contentX + step[0], view.contentY + step[1]);
        return step !== undefined;
    }

    // A notch of a mouse wheel is a fixed step and a touchpad moves by its pixels, at once and with no glide; with
    // Shift the wheel goes sideways. Returns whether the wheel was used: a view at its end leaves it to the one
    // around it, but Shift is never taken for a turn up or down.
    function scrollByWheel(view: Flickable, wheel: WheelEvent): bool {
        // Three lines, as Qt's desktop widgets scroll.
        const notch = 3 * 20;
        let delta = wheel.pixelDelta;
        if (delta.x === 0 && delta.y === 0)
            delta = Qt.point(wheel.angleDelta.x / 120 * notch, wheel.angleDelta.y / 120 * notch);
        const sideways = (wheel.modifiers & Qt.ShiftModifier) !== 0;
        if (sideways && delta.x === 0)
            delta = Qt.point(delta.y, 0);
        const x = view.contentX;
        const y = view.contentY;
        scrollTo(view, x - delta.x, y - delta.y);
        return sideways || view.contentX !== x || view.contentY !== y;
    }

    // Brings the item into sight, if it is part of the view's content.
    function reveal(view: Flickable, item: Item) {
        let ancestor = item;
        while (ancestor && ancestor !== view.contentItem)
            ancestor = ancestor.parent;
        // A list within that has the focus shows its own choice; moving the page for it would move the row
        // that was just clicked away from the pointer. What Tab cannot reach was not gone to: it has the keys
        // only because what had them was disabled, by a control that was used just now and must stay in sight.
        if (!ancestor || !item.activeFocusOnTab || item.height > view.height || item instanceof Flickable)
            return;
        const margin = 8;
        const top = item.mapToItem(view.contentItem, 0, 0).y;
        scrollTo(view, view.contentX, Math.min(top - margin, Math.max(view.contentY, top + item.height + margin - view.height)));
    }
}
