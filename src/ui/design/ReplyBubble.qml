// The bubble in which a reply is written, at the trailing edge: the caller's editor laid over a
// sizing copy of the text (one line to 140 points high), the placeholder while empty, and the
// caller's accessory just before it. The editor fills its parent: `anchors.fill: parent`.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

Item {
    id: root

    property alias text: look.text
    property string placeholder
    default property alias editor: editorSlot.data
    property alias beside: besideSlot.data

    ReplyBubbleLook {
        id: look
        width: root.width
        measuredHeight: sizing.height
    }

    implicitHeight: look.bubbleHeight

    Item {
        id: besideSlot
        anchors.right: bubble.left
        anchors.rightMargin: look.spacing
        anchors.verticalCenter: bubble.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }

    Rectangle {
        id: bubble
        anchors.right: parent.right
        width: look.bubbleWidth
        height: look.bubbleHeight
        radius: look.radius
        color: look.fill

        Text {
            id: sizing
            x: look.paddingX
            y: look.paddingY + look.sizingInset
            width: look.textWidth
            visible: false
            text: look.sizingText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: look.font
            Accessible.ignored: true
        }
        Item {
            id: editorSlot
            x: look.paddingX
            y: look.paddingY
            width: look.textWidth
            height: look.textHeight
            clip: true
        }
        Text {
            x: look.paddingX
            y: look.paddingY + look.sizingInset
            width: look.textWidth
            visible: look.showsPlaceholder
            text: root.placeholder
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: look.font
            color: look.placeholderColor
            Accessible.ignored: true
        }
    }
}
