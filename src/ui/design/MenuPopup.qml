import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The kit's dark popup of a menu: a glass card with a shadow holding its rows (MenuRow and
// MenuDivider) in a column as wide as its widest row asks (each row fills it with
// `Layout.fillWidth`); Escape or a press outside closes it, and so does a row that calls `chosen`
// with its place, and so does its owner ceasing to be live (a layer opened over it). It opens with
// its marked entry focused and Up and Down move the focus. A screen reader meets it as a menu
// named `title`.
T.Popup {
    id: popup

    // The menu's name for a screen reader.
    property string title
    property real minWidth: 180
    // The owner's `DesignEnvironment.live`.
    property bool live: true
    default property alias rows: list.data

    signal chosen(int index)

    padding: 6
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    implicitWidth: Math.max(popup.minWidth, list.implicitWidth + popup.leftPadding + popup.rightPadding)
    implicitHeight: list.implicitHeight + popup.topPadding + popup.bottomPadding
    onChosen: popup.close()
    onLiveChanged: popup.close()
    // Opens with its marked entry (else the first) focused; Up and Down move between entries.
    onOpened: menuKeys.enter()

    MenuKeys {
        id: menuKeys
        item: list
    }

    background: Item {
        GlassSurface {
            id: glass
            anchors.fill: parent
            radius: 12
            shadow: true
        }
    }
    contentItem: ColumnLayout {
        id: list
        spacing: 0
        DesignEnvironment.ground: Rules.stacked(glass.drawing.veil, glass.drawing.base)
        Accessible.role: Accessible.PopupMenu
        Accessible.name: popup.title
    }
}
