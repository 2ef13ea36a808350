import QtQuick
import QtQuick.Controls
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A glass sheet of a titled, counted list that grows with its rows up to `maxHeight`, then
// scrolls.
Item {
    id: sheet

    property string title
    property int count: 0
    property real maxHeight: 520
    property bool offersClose: false
    default property alias content: rows.data

    signal close()

    implicitWidth: 420
    implicitHeight: header.height + list.height
    Accessible.role: Accessible.Pane
    Accessible.name: sheet.title

    ListSheetLook {
        id: heights
        maxHeight: sheet.maxHeight
        headerHeight: header.height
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
    Flickable {
        id: list
        anchors.top: header.bottom
        width: sheet.width
        height: Rules.pickNumber(heights.hasListHeight, heights.listHeight, rows.childrenRect.height + 12)
        contentHeight: rows.childrenRect.height + 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: FaintScrollBar {}
        Column {
            id: rows
            x: 8
            width: list.width - 16
        }
    }
}
