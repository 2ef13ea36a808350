// A WhatsApp message the assistant drafted: who it goes to and from which number, the message,
// and Cancel and Send; later the sent view or the cancelled line.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Column {
    id: view

    required property var card
    required property TurnViewModel turn
    readonly property var look: view.turn.look
    readonly property var words: view.turn.words


    Rectangle {
        id: full
        objectName: "draftCard"
        visible: view.card.full
        // As wide as the header, the message or the failure note with the buttons asks, within
        // the bounds.
        width: Math.max(view.look.draftMin, Math.min(view.look.draftMax,
                        Math.max(full.headerWant, message.implicitWidth, failure.implicitWidth)
                        + view.look.cardPadding + view.look.cardPadding))
        height: header.height + view.look.draftBodyTop + body.implicitHeight + view.look.cardPadding
        radius: view.look.cardRadius
        color: Design.paneFill
        clip: true
        Accessible.role: Accessible.Grouping
        Accessible.name: view.card.label

        // The header's words: the avatar, the name, the "asked as" words, at least 8 pt of space
        // and the number (whose capsule reaches into the padding). Past the card's widest the
        // name and the asked-as words elide into the room left.
        readonly property real fromWidth: fromRow.implicitWidth - view.look.menuPadH
        readonly property real askedWant: Rules.pickNumber(view.card.showsAskedAs, headerRow.spacing + asked.implicitWidth, 0)
        readonly property real headerWant: avatar.width + headerRow.spacing + recipientName.implicitWidth + full.askedWant
                                           + view.look.answerSpacing + full.fromWidth
        readonly property real nameRoom: headerRow.width - (avatar.width + headerRow.spacing)
                                         - (view.look.answerSpacing + full.fromWidth)

        // The header's band keeps to the card's rounded top corners: a rounded fill whose lower
        // corners are cut off below the header.
        Item {
            id: header
            objectName: "draftHeader"
            width: parent.width
            height: headerRow.implicitHeight + (view.look.draftHeaderV + view.look.draftHeaderV)
            clip: true
            Rectangle {
                objectName: "draftHeaderBand"
                width: parent.width
                height: parent.height + view.look.cardRadius
                radius: view.look.cardRadius
                color: Design.primary
                opacity: view.look.headerFillOpacity
            }
        }
        Row {
            id: headerRow
            x: view.look.cardPadding
            y: view.look.draftHeaderV
            width: parent.width - (view.look.cardPadding + view.look.cardPadding)
            spacing: view.look.answerSpacing
            Avatar {
                id: avatar
                anchors.verticalCenter: parent.verticalCenter
                name: view.card.recipient
                photo: view.card.photo
                size: view.look.draftAvatar
                namesOnHover: true
            }
            Text {
                id: recipientName
                objectName: "draftRecipient"
                anchors.verticalCenter: parent.verticalCenter
                // Its share of the room at least; more when the asked-as words leave it.
                width: Math.max(0, Math.min(implicitWidth, Math.max(full.nameRoom * view.look.nameShare, full.nameRoom - full.askedWant)))
                elide: Text.ElideRight
                text: view.card.recipient
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Design.bodyEmphasis
                color: Design.primary
            }
            Text {
                id: asked
                objectName: "draftAskedAs"
                anchors.verticalCenter: parent.verticalCenter
                visible: view.card.showsAskedAs
                width: Math.max(0, Math.min(implicitWidth, full.nameRoom - recipientName.width - headerRow.spacing))
                elide: Text.ElideRight
                text: view.card.askedAs
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Design.callout
                color: Design.secondary
            }
        }
        // The number menu's capsule reaches 6 pt into the header's padding; its words, the
        // fixed words and "WhatsApp" end at the padding.
        Row {
            id: fromRow
            objectName: "draftFrom"
            anchors.right: parent.right
            anchors.rightMargin: view.look.cardPadding - view.look.menuPadH
            anchors.verticalCenter: header.verticalCenter
            DraftFromMenu {
                card: view.card
                turn: view.turn
                visible: view.card.hasFrom
            }
            Text {
                visible: !view.card.hasFrom
                rightPadding: view.look.menuPadH
                text: view.words.whatsapp
                textFormat: Text.PlainText
                font: Design.caption
                color: Design.tertiary
            }
        }
        Column {
            id: body
            x: view.look.cardPadding
            y: header.height + view.look.draftBodyTop
            width: full.width - (view.look.cardPadding + view.look.cardPadding)
            spacing: view.look.draftBodyTop
            Item {
                id: message
                width: parent.width
                implicitWidth: bubble.implicitWidth + view.look.draftBubbleGap
                height: bubble.height
                DraftBubble {
                    id: bubble
                    anchors.right: parent.right
                    text: view.card.text
                    look: view.look
                    maxWidth: view.look.draftMax - view.look.draftBubbleGap - (view.look.cardPadding + view.look.cardPadding)
                }
            }
            // The failure note stands at the leading edge, the buttons at the trailing one.
            Item {
                id: failure
                objectName: "draftActions"
                width: parent.width
                implicitWidth: Rules.pickNumber(view.card.failed, note.implicitWidth + view.look.answerSpacing + view.look.answerSpacing, 0)
                               + actions.implicitWidth
                height: Math.max(note.implicitHeight, actions.implicitHeight)
                Text {
                    id: note
                    objectName: "draftFailure"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, body.width - actions.implicitWidth - (view.look.answerSpacing + view.look.answerSpacing))
                    visible: view.card.failed
                    text: view.card.failedLine
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Design.callout
                    color: Design.secondary
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: view.look.answerSpacing
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.card.sending
                        text: view.words.sending
                        textFormat: Text.PlainText
                        font: Design.callout
                        color: Design.tertiary
                    }
                    VornButton {
                        id: cancel
                        visible: view.card.showsButtons
                        title: view.words.cancel
                        variant: view.words.quiet
                        tone: view.words.secondary
                        onClicked: view.turn.discardDraft(view.card.id)
                    }
                    VornButton {
                        id: send
                        objectName: "send"
                        visible: view.card.showsButtons
                        title: view.card.sendTitle
                        variant: view.words.primary
                        meaning: view.words.vorn
                        Accessible.name: view.card.sendLabel
                        onClicked: view.turn.sendDraft(view.card.id)
                    }
                }
            }
        }
        KeyCommand {
            sequence: view.words.sendKey
            enabled: view.card.takesCommandReturn
            onActivated: view.turn.sendDraft(view.card.id)
        }
    }

    Column {
        id: sent
        objectName: "sentView"
        visible: view.card.sent
        anchors.right: parent.right
        spacing: view.look.rowSpacing
        Accessible.role: Accessible.StaticText
        Accessible.name: view.card.sentLabel
        DraftBubble {
            anchors.right: parent.right
            text: view.card.text
            look: view.look
            maxWidth: view.look.draftMax
        }
        Text {
            anchors.right: parent.right
            text: view.card.sentLine
            textFormat: Text.PlainText
            font: Design.caption
            color: Design.tertiary
        }
    }

    Text {
        id: cancelled
        objectName: "cancelledLine"
        visible: view.card.cancelled
        width: parent.width
        text: view.card.cancelledLine
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Design.callout
        color: Design.tertiary
    }
}
