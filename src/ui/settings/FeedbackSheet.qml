// The feedback layer: the text, up to four screenshots and Send.
import QtQuick
import Vorn.Design
import Vorn.History
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: sheet

    required property FeedbackSheetViewModel feedback
    readonly property var texts: sheet.feedback.texts

    title: sheet.texts.title
    titleIcon: sheet.texts.titleSymbol
    offersClose: true
    implicitWidth: look.feedbackWidth
    implicitHeight: look.feedbackHeight
    onClose: sheet.feedback.close()

    SettingsLook {
        id: look
    }

    Column {
        width: parent.width
        spacing: look.headerSpacing
        Item {
            width: parent.width
            height: look.smallSpacing
        }
        VornTextField {
            objectName: "feedbackField"
            width: parent.width
            label: sheet.texts.label
            prompt: sheet.texts.prompt
            text: sheet.feedback.text
            multiline: true
            minHeight: look.feedbackFieldHeight
            focusOnAppear: true
            offersSubmit: true
            onEdited: (text) => sheet.feedback.text = text
            onSubmitted: sheet.feedback.send()
        }
        Column {
            objectName: "shots"
            width: parent.width
            // The last thumbnail's leave keeps the emptied block drawn.
            visible: Rules.either(sheet.feedback.showsShots, shotList.leaving)
            spacing: look.spacing
            ListView {
                id: shotList
                // A thumbnail is leaving: an emptied list keeps it until it has gone.
                property bool leaving: false
                objectName: "shotRow"
                width: parent.width
                height: look.shotHeight
                orientation: ListView.Horizontal
                interactive: false
                spacing: look.spacing
                model: sheet.feedback.shotRows
                // A thumbnail comes in and leaves with the appear transition and the others then
                // move on the snappy preset (a plain fade and the reduced ease-in-out under reduce motion).
                add: Transition {
                    NumberAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                    }
                    NumberAnimation {
                        property: "scale"
                        from: Rules.pickNumber(sheet.DesignEnvironment.reduceMotion, 1, look.appearScale)
                        to: 1
                        duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                    }
                }
                displaced: Transition {
                    NumberAnimation {
                        property: "x"
                        duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                    }
                    // A thumbnail moved while it was still coming in ends fully shown.
                    NumberAnimation {
                        properties: "opacity,scale"
                        to: 1
                        duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                    }
                }
                delegate: Item {
                    id: shot
                    required property var modelData
                    width: look.shotWidth
                    height: look.shotHeight
                    Accessible.name: shot.modelData.label
                    ListView.onRemove: going.start()
                    SequentialAnimation {
                        id: going
                        PropertyAction { target: shot; property: "ListView.delayRemove"; value: true }
                        PropertyAction { target: shotList; property: "leaving"; value: true }
                        PropertyAction { target: shot; property: "enabled"; value: false }
                        ParallelAnimation {
                            NumberAnimation {
                                target: shot
                                property: "opacity"
                                to: 0
                                duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                                easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                            }
                            NumberAnimation {
                                target: shot
                                property: "scale"
                                to: Rules.pickNumber(sheet.DesignEnvironment.reduceMotion, 1, look.appearScale)
                                duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                                easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                            }
                        }
                        PropertyAction { target: shotList; property: "leaving"; value: false }
                        PropertyAction { target: shot; property: "ListView.delayRemove"; value: false }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: look.shotRadius
                        color: Design.paneFill
                    }
                    ChatImage {
                        anchors.fill: parent
                        visible: shot.modelData.showsPicture
                        picture: shot.modelData.picture
                        radius: look.shotRadius
                    }
                    Symbol {
                        anchors.centerIn: parent
                        visible: !shot.modelData.showsPicture
                        name: "photo"
                        color: Design.tertiary
                    }
                    HoverHandler {
                        id: shotHover
                    }
                    // The remove button: a solid 20 pt circle with the cross, 5 pt in from the
                    // corner, full while the thumbnail is hovered and faint otherwise; only the
                    // circle takes the pointer.
                    VornPressable {
                        id: removeShot
                        objectName: "removeShot"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.rightMargin: look.shotRemoveInset
                        anchors.topMargin: look.shotRemoveInset
                        width: look.versionButton
                        height: look.versionButton
                        ringRadius: look.versionButton
                        containmentMask: CapsuleHitArea { item: removeShot }
                        opacity: Rules.pickNumber(shotHover.hovered, 1, look.shotRemoveRest)
                        text: shot.modelData.removeLabel
                        onClicked: sheet.feedback.removeShot(shot.modelData.id)
                        Rectangle {
                            anchors.fill: parent
                            radius: width
                            color: Design.solidSurface
                            opacity: look.shotRemoveFill
                        }
                        Symbol {
                            anchors.centerIn: parent
                            name: "xmark"
                            size: look.shotRemoveSymbol
                            weight: "bold"
                            color: Design.primary
                        }
                        TooltipTip {
                            item: removeShot
                            text: shot.modelData.removeLabel
                            hovering: removeShot.hovering
                        }
                    }
                }
            }
            FormNote {
                visible: sheet.feedback.hasImageError
                text: sheet.feedback.imageError
                kind: "error"
            }
        }
        Column {
            width: parent.width
            spacing: look.spacing
            FormNote {
                visible: sheet.feedback.hasNote
                text: sheet.feedback.note
                kind: "error"
            }
            Item {
                width: parent.width
                height: sendButton.implicitHeight
                VornButton {
                    objectName: "addShot"
                    x: -look.ruleInset
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.feedback.showsAdd
                    title: sheet.feedback.addTitle
                    systemImage: sheet.texts.addSymbol
                    variant: "quiet"
                    tone: "secondary"
                    onClicked: sheet.feedback.pick()
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: look.smallSpacing
                    VornButton {
                        anchors.verticalCenter: parent.verticalCenter
                        title: sheet.texts.cancel
                        variant: "quiet"
                        tone: "secondary"
                        onClicked: sheet.feedback.close()
                    }
                    VornButton {
                        id: sendButton
                        objectName: "send"
                        anchors.verticalCenter: parent.verticalCenter
                        title: sheet.feedback.sendTitle
                        systemImage: sheet.texts.sendSymbol
                        variant: "primary"
                        meaning: "vorn"
                        enabled: sheet.feedback.canSend
                        onClicked: sheet.feedback.send()
                    }
                }
            }
        }
    }
    KeyCommand {
        sequence: "Ctrl+Return"
        onActivated: sheet.feedback.send()
    }
}
