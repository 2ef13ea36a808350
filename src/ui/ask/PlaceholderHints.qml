import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The empty prominent bar's placeholder: the lead, then one example of what to type when the
// whole line fits, cross-faded to the next every 4.5 s, the fade stepped on the ambient tick (in
// the frames the idle bar's ambient marks draw anyway). Takes no pointer input; hidden from
// accessibility.
Item {
    id: view

    required property HintsViewModel hints
    property font font

    implicitHeight: lead.implicitHeight
    Accessible.ignored: true

    HintsFeed {
        hints: view.hints
        font: view.font
        room: view.width
        paused: Rules.not_(Rules.motionAllowed(view.DesignEnvironment.reduceMotion, view.DesignEnvironment.onScreen))
    }

    Row {
        spacing: view.hints.gap
        Text {
            id: lead
            text: view.hints.lead
            textFormat: Text.PlainText
            font: view.font
            color: Design.tertiary
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Item {
            visible: view.hints.showsExample
            width: current.implicitWidth
            height: current.implicitHeight
            Text {
                id: before
                objectName: "hintPrevious"
                text: view.hints.previous
                textFormat: Text.PlainText
                font: view.font
                color: Design.quaternary
                opacity: 1 - fade.progress
                Accessible.ignored: true
            }
            Text {
                id: current
                objectName: "hintExample"
                text: view.hints.example
                textFormat: Text.PlainText
                font: view.font
                color: Design.quaternary
                opacity: fade.progress
                Accessible.ignored: true
                onTextChanged: fade.restart()
            }
        }
    }
    SteppedFade {
        id: fade
        duration: view.hints.fadeDuration
        easing: view.hints.fadeEasing
    }
}
