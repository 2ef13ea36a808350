// The relink window's content: the success view, the code to scan, or the wait for a code.
import QtQuick
import Vorn.Design
import Vorn.Relink

Item {
    id: view

    required property RelinkViewModel relink

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: view.relink.inset
        spacing: view.relink.spacing

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.relink.showsLinked
            name: view.relink.linkedSymbol
            size: view.relink.symbolSize
            color: Design.green
        }
        Text {
            width: parent.width
            visible: view.relink.showsLinked
            text: view.relink.linkedTitle
            font: Design.title
            color: Design.primary
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: view.relink.showsLinked
            text: view.relink.linkedDetail
            font: Design.body
            color: Design.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        // Hard module edges: drawn unfiltered on a white card with rounded corners. A code that
        // cannot be drawn leaves the two lines below without a card.
        Rectangle {
            objectName: "relinkCard"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Rules.both(view.relink.showsCode, code.hasCode)
            width: view.relink.codeSize
            height: view.relink.codeSize
            radius: view.relink.codeRadius
            color: view.relink.codeCard
            // The code's own light margin is its quiet zone: it fills the card, inside its corners.
            QRCodeCanvas {
                id: code
                objectName: "relinkCode"
                anchors.fill: parent
                radius: view.relink.codeRadius
                payload: view.relink.code
                smooth: false
                antialiasing: false
            }
        }
        Text {
            width: parent.width
            visible: view.relink.showsCode
            text: view.relink.codeTitle
            font: Design.title
            color: Design.primary
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: view.relink.showsCode
            text: view.relink.codeDetail
            font: Design.callout
            color: Design.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        ProgressSpinner {
            objectName: "relinkSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.relink.showsWaiting
        }
        Text {
            width: parent.width
            visible: view.relink.showsWaiting
            text: view.relink.waitingText
            font: Design.body
            color: Design.secondary
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
        }
    }
}
