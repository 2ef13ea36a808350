import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A segmented control of symbols; the caller owns the choice (`selection`, `chose`). Left and
// Right step it, wrapping at both ends, the focus going with the choice: the chosen segment (else
// the first) is the one Tab stop, and a screen reader meets a group named `spokenName` whose
// chosen radio button holds the focus. Without a choice the arrows go on to the items behind.
T.Control {
    id: control

    // [{ value, title, systemImage }]
    property var options: []
    property var selection
    property color tint: Design.violetInk
    property string spokenName
    readonly property int chosenIndex: Rules.indexOfValue(control.options, control.selection)

    signal chose(var value)

    // Not a stop itself: one of its segments is (`choiceStop`).
    focusPolicy: Qt.NoFocus
    implicitWidth: Rules.iconChoiceWidth(control.options.length)
    implicitHeight: 32
    // A group of radio buttons (the templates reset the attached role).
    readonly property int spokenRole: Accessible.Grouping
    Accessible.role: Accessible.Grouping
    Accessible.name: control.spokenName

    ArrowSteps {
        id: steps
        item: control
        current: control.chosenIndex
        count: control.options.length
        onStepped: control.chose(control.options[steps.chosenIndex].value)
    }

    background: VornPane {
        radius: 10
    }
    FocusRing {
        shapeRadius: 10
        within: true
    }
    contentItem: Item {
        Rectangle {
            id: highlight
            x: 3 + control.chosenIndex * 36
            y: 3
            width: 34
            height: 26
            radius: 7
            color: Design.chosenFill
            visible: Rules.atLeast(control.chosenIndex, 0)
            Behavior on x {
                NumberAnimation {
                    duration: Design.motionDuration("snappy", control.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing("snappy", control.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
                }
            }
        }
        Row {
            x: 3
            y: 3
            spacing: 2
            Repeater {
                model: control.options
                delegate: T.AbstractButton {
                    id: segment
                    required property var modelData
                    required property int index
                    readonly property bool chosen: Rules.same(segment.index, control.chosenIndex) // qmllint disable type unqualified
                    readonly property bool isStop: Rules.choiceStop(segment.index, control.chosenIndex) // qmllint disable type unqualified
                    width: 34
                    height: 26
                    // Still a stop while it holds the focus: the focus leaves it for the new choice first.
                    focusPolicy: Rules.pickNumber(Rules.either(segment.activeFocus, segment.isStop), Qt.TabFocus, Qt.NoFocus) // qmllint disable type unqualified
                    focus: segment.isStop
                    // One choice of several: a radio button, checked while chosen.
                    readonly property int spokenRole: Accessible.RadioButton
                    readonly property bool spokenChecked: segment.chosen
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: segment.modelData.title
                    Accessible.selected: segment.chosen
                    onClicked: steps.choose(segment.index) // qmllint disable type unqualified
                    onChosenChanged: symbol.bounce()
                    HoverHandler {
                        id: segmentHover
                        // The pointing hand only while the choice takes presses.
                        cursorShape: Rules.pickNumber(control.enabled, Qt.PointingHandCursor, Qt.ArrowCursor) // qmllint disable type unqualified
                    }
                    TooltipTip {
                        item: segment
                        text: segment.modelData.title
                        hovering: segmentHover.hovered
                    }
                    contentItem: Symbol {
                        id: symbol
                        name: segment.modelData.systemImage
                        size: 13
                        weight: "semibold"
                        color: Rules.pickColor(segment.chosen, control.tint, Design.tertiary) // qmllint disable type unqualified
                    }
                }
            }
        }
    }
}
