import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A glass sheet of a titled, counted list that grows with its rows up to `maxHeight`, then
// scrolls. Rows are its children, or, built only as they come into view, a `delegate` over a
// `model`.
Item {
    id: sheet

    property string title
    property int count: 0
    property real maxHeight: 520
    property bool offersClose: false
    default property alias content: rows.data
    property alias model: lazyRows.model
    property alias delegate: lazyRows.delegate
    // The lazy list, for hosts that scroll a row into view.
    readonly property alias view: lazyRows

    signal close()

    implicitWidth: 420
    // The list begins the focus ring's room above its first row, over the header's foot.
    implicitHeight: header.height + list.height - ringRoom.outset
    Accessible.role: Accessible.Pane
    Accessible.name: sheet.title

    ListSheetLook {
        id: heights
        maxHeight: sheet.maxHeight
        headerHeight: header.height
        delegate: lazyRows.delegate
        measuredContentHeight: rows.childrenRect.height + 12
    }
    GlassSurface {
        anchors.fill: parent
        radius: 28
        shadow: true
    }
    Item {
        id: header
        width: sheet.width
        height: 30 + 24
        Row {
            x: 20
            y: 16
            height: 30
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.title
                textFormat: Text.PlainText
                font: Design.title
                color: Design.primary
                Accessible.role: Accessible.Heading
                Accessible.name: sheet.title
            }
            Count {
                anchors.verticalCenter: parent.verticalCenter
                value: sheet.count
                noun: Design.itemsNoun
                font: Design.count
            }
        }
        VornButton {
            anchors.right: parent.right
            anchors.rightMargin: 20
            y: 16
            visible: sheet.offersClose
            title: Design.closeTitle
            systemImage: "xmark"
            variant: "icon"
            diameter: 30
            onClicked: sheet.close()
        }
    }
    FocusRingLook {
        id: ringRoom
    }
    // Its rows leave the focus ring's room at the top and on either side, so a focused row's ring
    // is drawn whole.
    Item {
        id: list
        anchors.top: header.bottom
        anchors.topMargin: -ringRoom.outset
        width: sheet.width
        height: Rules.pickNumber(heights.hasListHeight, heights.listHeight,
                                 Rules.pickNumber(heights.lazy, lazyRows.contentHeight, rows.childrenRect.height) + 12)
                + ringRoom.outset
        Flickable {
            anchors.fill: parent
            visible: Rules.not_(heights.lazy)
            contentHeight: rows.childrenRect.height + 12 + ringRoom.outset
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: FaintScrollBar { flashes: true }
            Column {
                id: rows
                x: 8
                y: ringRoom.outset
                width: list.width - 16
            }
        }
        ListView {
            id: lazyRows
            objectName: "lazyRows"
            anchors.fill: parent
            visible: heights.lazy
            leftMargin: 8
            rightMargin: 8
            topMargin: ringRoom.outset
            bottomMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: FaintScrollBar { flashes: true }
            onContentHeightChanged: heights.measureLazy(lazyRows.contentHeight + 12)
        }
    }
}
