// The notice card: a message with an optional symbol, Undo (also Ctrl+Z), quick reasons and a
// close button. Every click goes back through a signal; the host decides what follows. A screen
// reader is told its words as it appears (an alert).
import QtQuick
import Vorn.Design

AccessibleAlert {
    id: root

    property alias message: messageText.text
    property string systemImage
    property alias meaning: look.meaning
    property alias offersUndo: look.hasUndo
    property alias offersDismiss: look.hasDismiss
    property string reasonsPrompt
    property alias hasPrompt: look.hasPrompt
    property var reasons: []
    signal undo()
    signal reason(var picked)
    signal dismiss()

    ToastLook {
        id: look
        systemImage: root.systemImage
        hasSymbol: root.systemImage.length
        reasons: root.reasons
        contentHeight: column.implicitHeight
        rowWidth: mainRow.width
        buttonsWidth: buttons.implicitWidth
        symbolWidth: symbol.width
    }

    implicitWidth: look.maxWidth
    implicitHeight: look.height
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.message

    KeyCommand {
        // qmllint disable unqualified
        sequence: StandardKey.Undo
        // qmllint enable unqualified
        enabled: look.showsUndo
        onActivated: root.undo()
    }

    GlassSurface {
        anchors.fill: parent
        radius: look.radius
        shadow: true
    }
    Rectangle {
        anchors.fill: parent
        radius: look.radius
        color: look.fill
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: look.leading
        anchors.rightMargin: look.trailing
        anchors.verticalCenter: parent.verticalCenter
        spacing: look.columnSpacing

        Row {
            id: mainRow
            width: column.width
            spacing: look.rowSpacing
            Symbol {
                id: symbol
                visible: look.showsSymbol
                anchors.verticalCenter: mainRow.verticalCenter
                name: look.symbolName
                size: look.symbolSize
                color: look.symbolColor
            }
            Text {
                id: messageText
                anchors.verticalCenter: mainRow.verticalCenter
                width: look.messageWidth
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: look.messageLines
                elide: Text.ElideRight
                font: look.messageFont
                color: look.messageColor
            }
            Item { width: look.minGap; height: 1 }
            Row {
                id: buttons
                anchors.verticalCenter: mainRow.verticalCenter
                spacing: look.rowSpacing
                VornButton {
                    visible: look.showsUndo
                    title: look.undoTitle
                    variant: look.quietVariant
                    tone: look.primaryTone
                    onClicked: root.undo()
                }
                VornPressable {
                    visible: look.showsClose
                    width: look.closeSide
                    height: look.closeSide
                    anchors.verticalCenter: parent.verticalCenter
                    text: look.dismissLabel
                    ringRadius: look.closeSide
                    onClicked: root.dismiss()
                    Symbol {
                        anchors.centerIn: parent
                        name: look.closeSymbol
                        size: look.closeSize
                        weight: look.closeWeight
                        color: look.closeColor
                    }
                }
            }
        }

        Row {
            visible: look.showsReasons
            leftPadding: look.reasonsInset
            spacing: look.reasonSpacing
            Text {
                visible: look.showsPrompt
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: look.promptGap
                text: root.reasonsPrompt
                textFormat: Text.PlainText
                font: look.promptFont
                color: look.promptColor
            }
            Repeater {
                model: look.chips
                VornButton {
                    required property var modelData
                    title: modelData.title
                    variant: modelData.variant
                    tone: modelData.tone
                    // qmllint disable unqualified
                    onClicked: root.reason(modelData.reason)
                    // qmllint enable unqualified
                }
            }
        }
    }
}
