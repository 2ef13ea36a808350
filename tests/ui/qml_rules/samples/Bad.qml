import QtQuick

Item {
    id: root

    required property QtObject model

    width: root.model.wide ? 600 : 300  // expect: condition, number, number
    height: 240  // expect: number
    visible: root.model.count > 0  // expect: condition
    enabled: root.model.ready && root.model.online  // expect: condition
    opacity: root.model.shown === true  // expect: condition
    color: "#1e1f24"  // expect: colour
    border.color: Qt.rgba(0, 0, 0, 0.5)  // expect: colour, number
    property string title: "Inbox"  // expect: string
    property string label: root.model.name ?? root.model.fallback  // expect: condition

    function refresh() {  // expect: function
        root.model.reload()
    }

    onWidthChanged: {  // expect: function
        root.model.resize(width)
    }
    onHeightChanged: (h) => root.model.resizeTo(h)  // expect: function
    x: {  // expect: function
        if (root.model.left) return 0
        return 10
    }
    y: root.model.offset(
        root.model.wide,
        "top")  // expect: string

    Text {
        text: qsTr("Hello")  // expect: string
        elide: root.model.long ? Text.ElideRight : Text.ElideNone  // expect: condition
        TapHandler { onTapped: root.model.open() }  // expect: tap
    }
    Item {
        data: [
            TapHandler {}  // expect: tap
        ]
    }
    Shortcut {  // expect: shortcut
        sequence: root.model.key
        onActivated: root.model.act()
    }
    property list<QtObject> keys: [
        Shortcut { sequence: root.model.key }  // expect: shortcut
    ]
}
