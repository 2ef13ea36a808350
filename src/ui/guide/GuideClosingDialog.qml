import QtQuick
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// The tour's end: a green check, "You're all set", three things worth knowing, and
// "Start Using Vorn". It opens with the keyboard on its button, and a screen reader is told of
// it as it shows.
AccessibleAlert {
    id: dialog

    required property GuideOverlayViewModel overlay
    required property GuideLook look

    width: dialog.look.closingWidth
    height: column.height + dialog.look.dialogTop + dialog.look.dialogBottom
    LayerFocus.opens: true
    Accessible.role: Accessible.Dialog
    Accessible.name: dialog.overlay.closingTitle

    GuideSurface {
        anchors.fill: parent
        look: dialog.look
        radius: dialog.look.dialogRadius
    }
    Column {
        id: column
        x: dialog.look.dialogSide
        y: dialog.look.dialogTop
        width: dialog.look.closingContentWidth

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dialog.look.dialogLead
            height: dialog.look.dialogLead
            Text {
                anchors.centerIn: parent
                text: Design.symbol(dialog.overlay.doneSymbol)
                textFormat: Text.PlainText
                font: dialog.look.leadSymbolFont
                color: dialog.look.green
                Accessible.ignored: true
            }
        }
        Item { width: 1; height: dialog.look.dialogTitleTop }
        Text {
            width: parent.width
            text: dialog.overlay.closingTitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: dialog.look.dialogTitleFont
            color: dialog.look.primary
            Accessible.role: Accessible.Heading
            Accessible.name: dialog.overlay.closingTitle
        }
        Item { width: 1; height: dialog.look.closingRowsTop }
        Column {
            objectName: "closingRows"
            width: parent.width
            spacing: dialog.look.closingRowsSpacing
            Repeater {
                model: dialog.overlay.closingRows
                delegate: Row {
                    id: closingRow
                    required property var modelData
                    width: parent.width
                    spacing: dialog.look.closingPartsSpacing
                    Accessible.role: Accessible.StaticText
                    Accessible.name: closingRow.modelData.label
                    Text {
                        width: dialog.look.closingSymbolBox
                        text: Design.symbol(closingRow.modelData.symbol)
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font: dialog.look.stepSymbolFont
                        color: dialog.look.accent
                        Accessible.ignored: true
                    }
                    Column {
                        width: closingRow.width - dialog.look.closingSymbolBox - dialog.look.closingPartsSpacing
                        spacing: dialog.look.closingTextSpacing
                        Text {
                            width: parent.width
                            text: closingRow.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: dialog.look.rowTitleFont
                            color: dialog.look.primary
                        }
                        Text {
                            objectName: "closingDetail"
                            width: parent.width
                            text: closingRow.modelData.detail
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: dialog.look.rowDetailFont
                            color: dialog.look.secondary
                        }
                    }
                }
            }
        }
        Item { width: 1; height: dialog.look.dialogButtonsTop }
        GuideButton {
            objectName: "startUsing"
            anchors.horizontalCenter: parent.horizontalCenter
            large: true
            prominent: true
            minimumWidth: dialog.look.closingButtonMinWidth
            title: dialog.overlay.startUsingTitle
            onClicked: dialog.overlay.finish()
        }
    }
}
