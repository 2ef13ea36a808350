import QtQuick
import QtQuick.Templates as T
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// A step's tip content, 344 wide: the symbol, the title and message, the counter with Back and
// Next or Done, and the close button. Its height is what the tour's measure gives for the same
// texts.
Item {
    id: content

    required property GuideOverlayViewModel overlay
    required property var scene
    required property GuideLook look

    width: content.look.tipWidth
    implicitHeight: row.height + content.look.tipPaddings
    height: content.implicitHeight

    Row {
        id: row
        x: content.look.tipPadding
        y: content.look.tipPadding
        spacing: content.look.tipRowSpacing

        Item {
            width: content.look.tipSymbolBox
            height: content.look.tipSymbolHeight
            Text {
                y: content.look.tipSymbolTop
                width: parent.width
                text: Design.symbol(content.scene.symbol)
                textFormat: Text.PlainText
                font: content.look.stepSymbolFont
                color: content.look.accent
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }
        }
        Column {
            objectName: "tipColumn"
            width: content.look.tipColumnWidth

            Text {
                objectName: "tipTitle"
                width: parent.width
                text: content.scene.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: content.look.titleLine
                font: content.look.titleFont
                color: content.look.primary
                Accessible.role: Accessible.Heading
                Accessible.name: content.scene.title
            }
            Item { width: 1; height: content.look.tipTextSpacing }
            Text {
                objectName: "tipMessage"
                width: parent.width
                text: content.scene.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: content.look.messageLine
                font: content.look.messageFont
                color: content.look.secondary
            }
            Item {
                width: parent.width
                height: content.look.tipControlsTop + content.look.tipControlsHeight

                // Its digits all as wide as the widest, so "1 of 9" and "8 of 9" take one width.
                Item {
                    y: content.look.tipControlsTop
                    width: counter.implicitWidth
                    height: content.look.tipControlsHeight
                    DigitText {
                        id: counter
                        objectName: "tipCounter"
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        text: content.scene.counter
                        font: content.look.counterFont
                        color: content.look.tertiary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: content.scene.counter
                    }
                }
                Row {
                    y: content.look.tipControlsTop
                    anchors.right: parent.right
                    spacing: content.look.tipControlsSpacing
                    GuideButton {
                        objectName: "tipBack"
                        visible: content.scene.showsBack
                        title: content.overlay.backTitle
                        onClicked: content.overlay.back()
                    }
                    GuideButton {
                        objectName: "tipForward"
                        prominent: true
                        title: content.scene.forwardTitle
                        onClicked: content.overlay.next()
                    }
                }
            }
        }
        T.AbstractButton {
            objectName: "tipClose"
            width: content.look.tipCloseBox
            height: content.look.tipCloseBox
            focusPolicy: Qt.NoFocus
            Accessible.role: Accessible.Button
            Accessible.name: content.overlay.endTourTitle
            onClicked: content.overlay.endTour()
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            contentItem: Text {
                text: Design.symbol(content.overlay.closeSymbol)
                textFormat: Text.PlainText
                font: content.look.closeFont
                color: content.look.secondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
