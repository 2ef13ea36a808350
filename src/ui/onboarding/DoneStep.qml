// The done step: while the first reading runs, its progress, today's meetings and the people
// found; once it is ready, the counts, today's meetings and "Open Vorn".
import QtQuick
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: step

    required property OnboardingViewModel vm
    readonly property var s: step.vm.s

    Component {
        id: todayCard
        DoneCard {
            width: 420
            title: step.s.todayTitle
            systemImage: "calendar"
            trailing: step.s.todayTrailing
            Column {
                visible: step.s.showsMeetings
                spacing: 5
                Repeater {
                    model: step.s.meetings
                    delegate: Row {
                        id: meeting
                        required property var modelData
                        spacing: 10
                        Text {
                            width: 72
                            textFormat: Text.PlainText
                            font: Design.callout
                            color: Design.secondary
                            text: meeting.modelData.time
                        }
                        Text {
                            width: 306
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Design.systemFont(13, "medium")
                            color: Design.primary
                            text: meeting.modelData.title
                        }
                    }
                }
            }
            Item {
                visible: step.s.showsTodayWaiting
                width: dots.implicitWidth
                height: dots.implicitHeight + 10
                WaitingDots {
                    id: dots
                    anchors.verticalCenter: parent.verticalCenter
                    meaning: "vorn"
                    dotSize: 5
                }
            }
            Text {
                visible: step.s.showsNothingToday
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.secondary
                text: step.s.nothingToday
            }
        }
    }

    // The two layouts swap with the appear transition on the gentle preset.
    StepSlot {
        anchors.fill: parent
        shown: step.s.donePreparing
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 128
            width: 420

            StepTitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.preparingTitle }
            Item { width: 1; height: 6 }
            StepSubtitle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400
                text: step.s.preparingSubtitle
            }
            Item { width: 1; height: 14 }
            VornPane {
                width: parent.width
                height: progress.implicitHeight + 24
                radius: 18
                Accessible.role: Accessible.Grouping
                Accessible.name: step.s.phaseLabel
                Column {
                    id: progress
                    x: 16
                    y: 12
                    width: parent.width - 32
                    spacing: 9
                    Item {
                        width: parent.width
                        height: phase.implicitHeight
                        Text {
                            id: phase
                            textFormat: Text.PlainText
                            font: Design.systemFont(13, "medium")
                            color: Design.primary
                            text: step.s.phaseLabel
                        }
                        RollingDigits {
                            anchors.right: parent.right
                            anchors.baseline: phase.baseline
                            font: Design.callout
                            color: Design.secondary
                            text: step.s.timeText
                        }
                    }
                    // The bar speaks for itself: its label and its value in percent.
                    SoftProgressBar {
                        objectName: "preparedBar"
                        width: parent.width
                        height: 6
                        fraction: step.s.fraction
                        meaning: "vorn"
                        Accessible.name: step.s.barLabel
                    }
                    Item {
                        width: parent.width
                        height: countLine.height
                        RollingDigits {
                            id: countLine
                            font: Design.caption
                            color: Rules.pickColor(step.s.countSecondary, Design.secondary, Design.tertiary)
                            text: step.s.countText
                        }
                        Text {
                            anchors.right: parent.right
                            visible: step.s.showsSafe
                            textFormat: Text.PlainText
                            font: Design.caption
                            color: Design.tertiary
                            text: step.s.safeText
                        }
                    }
                }
            }
            Item { width: 1; height: 8 }
            Loader {
                width: parent.width
                sourceComponent: todayCard
            }
            Item { width: 1; height: 8 }
            DoneCard {
                width: parent.width
                title: step.s.peopleCardTitle
                systemImage: "person.2"
                trailing: step.s.peopleTrailing
                Row {
                    spacing: 6
                    visible: step.s.showsFaces
                    Repeater {
                        model: step.s.faces
                        delegate: Column {
                            id: face
                            required property var modelData
                            width: 48
                            spacing: 5
                            Accessible.role: Accessible.StaticText
                            Accessible.name: face.modelData.name
                            // The full name below the face while the column is hovered.
                            HoverHandler {
                                id: faceHover
                            }
                            TooltipTip {
                                item: face
                                text: face.modelData.name
                                edgeTop: false
                                hovering: faceHover.hovered
                            }
                            Avatar {
                                anchors.horizontalCenter: parent.horizontalCenter
                                size: 34
                                name: face.modelData.name
                                photo: face.modelData.photo
                                namesOnHover: true
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Design.caption
                                color: Design.secondary
                                text: face.modelData.first
                            }
                        }
                    }
                }
                Row {
                    spacing: 6
                    visible: step.s.showsFacePlaceholders
                    Repeater {
                        model: 7
                        delegate: Column {
                            width: 48
                            spacing: 5
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 34
                                height: 34
                                radius: 17
                                color: Design.paneFill
                            }
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 30
                                height: 7
                                radius: 3.5
                                color: Design.paneFill
                            }
                        }
                    }
                }
                Text {
                    visible: step.s.showsFacePlaceholders
                    textFormat: Text.PlainText
                    font: Design.caption
                    color: Design.secondary
                    text: step.s.findingText
                }
            }
        }
    }

    StepSlot {
        anchors.fill: parent
        shown: step.s.doneReady

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 128
            width: 420

            StepTitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.readyTitle }
            Item { width: 1; height: 6 }
            StepSubtitle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400
                text: step.s.readySubtitle
            }
            Item { width: 1; height: 18 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: step.s.showsNothingNeeds
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.secondary
                text: step.s.nothingNeeds
            }
            Row {
                visible: step.s.showsTiles
                width: parent.width
                spacing: 10
                CountTile {
                    width: 205
                    tile: step.s.needsTile
                }
                CountTile {
                    width: 205
                    tile: step.s.waitingTile
                }
            }
            Item { width: 1; height: 10 }
            Loader {
                width: parent.width
                sourceComponent: todayCard
            }
        }
        StepButton {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 66
            title: step.s.openTitle
            keys: step.s.openKeys
            waitingTitle: step.s.openWaitingTitle
            minWidth: 264
            onActivated: step.vm.openVorn()
        }
    }
}
