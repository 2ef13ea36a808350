// The people step: the title and line, the pane of people (or placeholders, or the empty
// state), the caption, the error line and Continue.
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: step

    required property OnboardingViewModel vm
    readonly property var s: step.vm.s

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 118

        StepTitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.peopleTitle }
        Item { width: 1; height: 8 }
        StepSubtitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.peopleSubtitle }
        Item { width: 1; height: 16 }
        VornPane {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            height: 226
            radius: 20

            ListView {
                id: list
                anchors.fill: parent
                visible: step.s.paneList
                clip: true
                topMargin: 5
                bottomMargin: 21
                leftMargin: 5
                rightMargin: 5
                model: step.vm.people
                Accessible.name: step.s.contactsLabel
                // The list fades out over the pane's last 26 points, a band that stays as the list
                // scrolls: its last row rests above it, in the 16 points kept under it.
                layer.enabled: fade.masks
                layer.effect: OpacityMask { maskSource: fade }
                delegate: PersonRow {
                    id: personRow
                    width: list.width - 10
                    texts: step.s
                    onImportant: step.vm.toggleImportant(personRow.person.id)
                    onDontRead: step.vm.toggleDontRead(personRow.person.id)
                }
            }
            RailFade {
                id: fade
                anchors.fill: list
                visible: Rules.both(fade.covers, list.visible)
                surface: Design.paneFill
                bottomFade: 26
                endRadius: 20
            }
            Column {
                x: 5
                y: 5
                width: parent.width - 10
                visible: step.s.panePlaceholders
                Accessible.role: Accessible.StaticText
                Accessible.name: step.s.waitingLabel
                Repeater {
                    model: step.s.skeletonWidths
                    delegate: SkeletonRow { width: parent.width }
                }
            }
            EmptyState {
                anchors.centerIn: parent
                visible: step.s.paneEmpty
                title: step.s.emptyTitle
                systemImage: step.s.emptySymbol
            }
        }
        Item { width: 1; height: 10 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font: Design.caption
            color: Design.tertiary
            text: step.s.peopleCaption
        }
        StepErrorLine {
            anchors.horizontalCenter: parent.horizontalCenter
            gap: 6
            shown: step.s.showsPeopleError
            text: step.s.peopleError
        }
        Item { width: 1; height: 12 }
        StepButton {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.s.continueTitle
            waitingTitle: step.s.saveWaitingTitle
            minWidth: 264
            onActivated: step.vm.savePeople()
        }
    }
}
