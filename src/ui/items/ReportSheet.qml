// The report sheet: the item it is about, what went wrong, whether the conversation goes with
// it, and the footer's note, "Close it as Vorn's mistake", Cancel and the send button.
import QtQuick
import Vorn.Design
import Vorn.Items
// The Qt 6.4 linter knows neither the pointer handlers' cursor nor ids reached from a component.
// qmllint disable type unqualified

VornSheet {
    id: root

    required property ReportSheetViewModel sheet
    readonly property var texts: root.sheet.texts
    readonly property var metrics: root.sheet.metrics

    width: root.metrics.width
    height: root.metrics.height
    title: root.texts.title
    titleIcon: root.metrics.titleIcon
    offersClose: true
    onClose: root.sheet.close()

    Column {
        width: parent.width
        topPadding: root.metrics.top
        spacing: root.metrics.spacing

        Row {
            objectName: "attached"
            width: parent.width
            bottomPadding: root.metrics.attachedBottom
            visible: root.sheet.hasAttached
            spacing: root.metrics.spacing
            Accessible.role: Accessible.StaticText
            Accessible.name: root.sheet.attachedLabel

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.pictureSize
                height: root.metrics.pictureSize
                Avatar {
                    anchors.centerIn: parent
                    visible: root.sheet.hasAvatar
                    name: root.sheet.avatarName
                    photo: root.sheet.avatarPhoto
                    size: root.metrics.pictureSize
                    namesOnHover: true
                    Accessible.ignored: true
                }
                Rectangle {
                    anchors.fill: parent
                    visible: Rules.not_(root.sheet.hasAvatar)
                    radius: width
                    color: Design.paneFill
                    Symbol {
                        anchors.centerIn: parent
                        name: root.metrics.bell
                        size: root.metrics.bellSize
                        weight: root.metrics.medium
                        color: Design.secondary
                        Accessible.ignored: true
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - root.metrics.pictureSize - root.metrics.spacing
                spacing: root.metrics.lineSpacing
                Text {
                    width: parent.width
                    text: root.sheet.who
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Design.caption
                    color: Design.tertiary
                    Accessible.ignored: true
                }
                Text {
                    width: parent.width
                    text: root.sheet.itemTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.metrics.titleLines
                    elide: Text.ElideRight
                    font: Design.bodyEmphasis
                    color: Design.primary
                    Accessible.ignored: true
                }
            }
        }

        VornTextField {
            objectName: "words"
            width: parent.width
            label: root.texts.label
            prompt: root.texts.prompt
            text: root.sheet.words
            font: Design.body
            multiline: true
            fieldHeight: root.metrics.fieldHeight
            minHeight: root.metrics.fieldMinHeight
            focusOnAppear: true
            offersSubmit: true
            onEdited: (text) => root.sheet.words = text
            onSubmitted: root.sheet.send()
        }

        VornPressable {
            id: messagesSwitch
            objectName: "messagesSwitch"
            width: parent.width
            height: switchRow.implicitHeight
            text: root.texts.switchTitle
            hint: root.texts.switchHint
            onClicked: root.sheet.toggleMessages()
            spokenRole: Accessible.CheckBox
            spokenChecked: root.sheet.includeMessages
            Row {
                id: switchRow
                spacing: root.metrics.switchSpacing
                SwitchTrack {
                    anchors.verticalCenter: parent.verticalCenter
                    isOn: root.sheet.includeMessages
                    meaning: root.metrics.vorn
                    hovering: messagesSwitch.hovering
                    Accessible.ignored: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.texts.switchTitle
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.primary
                    Accessible.ignored: true
                }
            }
        }

        Column {
            objectName: "footer"
            width: parent.width
            spacing: root.metrics.footerSpacing
            FormNote {
                visible: root.sheet.hasNote
                kind: root.metrics.error
                text: root.sheet.note
                maxWidth: parent.width
            }
            Item {
                width: parent.width
                height: sendButton.implicitHeight
                VornButton {
                    objectName: "closeAsMistake"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.sheet.offersCloseAsMistake
                    title: root.texts.closeAsMistake
                    variant: root.metrics.quiet
                    tone: root.metrics.secondary
                    onClicked: root.sheet.closeAsMistake()
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.metrics.buttonSpacing
                    VornButton {
                        objectName: "cancel"
                        title: root.texts.cancel
                        variant: root.metrics.quiet
                        tone: root.metrics.secondary
                        onClicked: root.sheet.close()
                    }
                    VornButton {
                        id: sendButton
                        objectName: "send"
                        title: root.sheet.sendTitle
                        variant: root.metrics.primary
                        meaning: root.metrics.vorn
                        enabled: root.sheet.canSend
                        onClicked: root.sheet.send()
                    }
                }
            }
        }
    }
}
