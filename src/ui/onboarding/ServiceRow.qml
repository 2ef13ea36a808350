// One service row of the connect step: the mark, name and line, and the control of its state.
// A new line cross-fades from the old one; the control of a new state fades in as the old one
// fades out. Both run on the snappy preset (the reduced fade under reduce motion).
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: row

    required property var service
    required property int index
    signal act(int index)

    height: Math.max(58, content.implicitHeight + 18)
    Accessible.role: Accessible.Grouping
    Accessible.name: row.service.title

    Row {
        id: content

        x: 12
        width: row.width - 22
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        Item {
            width: 30
            height: 26
            anchors.verticalCenter: parent.verticalCenter
            BrandMark {
                anchors.centerIn: parent
                name: row.service.mark
                size: 26
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 30 - 84 - 2 * content.spacing
            spacing: 2
            Text {
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Design.bodyEmphasis
                color: Design.primary
                text: row.service.title
            }
            Item {
                width: parent.width
                height: line.implicitHeight
                SymbolSwapLook {
                    id: lines
                    name: row.service.text
                    onSwapped: crossFade.restart()
                }
                Text {
                    id: lineBefore
                    objectName: "lineBefore"
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Design.caption
                    color: Design.secondary
                    text: lines.back
                    opacity: 0
                    Accessible.ignored: true
                }
                Text {
                    id: line
                    objectName: "line"
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Design.caption
                    color: Design.secondary
                    text: lines.front
                }
                ParallelAnimation {
                    id: crossFade
                    NumberAnimation {
                        target: lineBefore
                        property: "opacity"
                        from: 1
                        to: 0
                        duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        objectName: "lineFadeIn"
                        target: line
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
                    }
                }
            }
        }
        Item {
            id: control
            objectName: "control"
            width: 84
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            state: row.service.control
            VornButton {
                id: action
                objectName: "actionControl"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                opacity: 0
                title: row.service.action
                variant: "quiet"
                tone: "primary"
                Accessible.name: row.service.actionLabel
                onClicked: row.act(row.index)
            }
            WaitingDots {
                id: dots
                objectName: "waitControl"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                opacity: 0
                meaning: "vorn"
                dotSize: 5
            }
            Item {
                id: check
                objectName: "okControl"
                anchors.right: parent.right
                anchors.rightMargin: 4
                width: 30
                height: 30
                visible: false
                opacity: 0
                Accessible.role: Accessible.StaticText
                Accessible.name: row.service.connectedLabel
                Symbol {
                    anchors.centerIn: parent
                    name: "checkmark"
                    size: 15
                    weight: "semibold"
                    color: Design.green
                }
            }
            states: [
                State {
                    name: "act"
                    PropertyChanges { target: action; visible: true; opacity: 1 } // qmllint disable type unqualified
                },
                State {
                    name: "wait"
                    PropertyChanges { target: dots; visible: true; opacity: 1 } // qmllint disable type unqualified
                },
                State {
                    name: "ok"
                    PropertyChanges { target: check; visible: true; opacity: 1 } // qmllint disable type unqualified
                },
                State { name: "none" }
            ]
            // A change between states cross-fades the controls; the first state shows at once.
            transitions: Transition {
                from: "act,wait,ok,none"
                SequentialAnimation {
                    PropertyAction { targets: [action, dots, check]; property: "visible"; value: true }
                    NumberAnimation {
                        targets: [action, dots, check]
                        property: "opacity"
                        duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
                    }
                    PropertyAction { targets: [action, dots, check]; property: "visible" }
                }
            }
        }
    }
}
