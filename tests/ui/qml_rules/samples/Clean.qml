// Everything a view may do: lay out, bind, animate, call the view model.
import QtQuick
import QtQuick.Controls

Item {
    id: root

    required property QtObject model
    readonly property list<Item> extras: [
        Item { objectName: "first" },
        Item { objectName: "second" }
    ]
    property real share: root.model.share * root.width
    signal picked(string id)

    enum Mode { Compact, Wide }

    width: root.model.width
    opacity: 1
    z: 0
    visible: !root.model.hidden
    objectName: "rootItem"
    anchors { left: parent.left; right: parent.right }
    font.pixelSize: root.model.titleSize

    Behavior on opacity { NumberAnimation { duration: root.model.fadeDuration } }

    component Badge: Label {
        text: root.model.badge
    }

    Button {
        text: root.model.actionTitle
        enabled: root.model.canAct
        onClicked: root.model.act()
    }

    ListView {
        model: root.model.rows
        delegate: Label { required property string title; text: title }
        states: [ State { when: root.model.wide } ]
    }
}
