import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The star button: a star that says whether a person is important; a click runs `activated`.
MarkButtonStyle {
    id: root

    property bool isOn: false
    property string name
    property real size: words.starSize
    signal activated()

    readonly property int spokenRole: Accessible.CheckBox

    Accessible.role: Accessible.CheckBox
    Accessible.name: words.label
    Accessible.description: words.value
    onClicked: root.activated()

    ImportantStarLook {
        id: words
        isOn: root.isOn
        name: root.name
    }
    contentItem: Item {
        implicitWidth: mark.implicitWidth
        implicitHeight: mark.implicitHeight
        StarMark {
            id: mark
            anchors.centerIn: parent
            isOn: root.isOn
            size: root.size
            offColor: Design.tertiary
            lifted: root.lifted
        }
    }
    TooltipTip {
        item: root
        text: words.tooltip
        hovering: root.hovered
    }
}
