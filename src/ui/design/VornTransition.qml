import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Its content comes in and leaves under one of the kit's transitions ("menu" about the anchor,
// "appear", "leave", "zoom", "instant", or "slide" from the leading edge), animated by a
// motion preset; under reduce motion a plain fade. In a row it takes room only while shown:
// the row closes up at once while the content fades out; with `column` it is the height it gives
// up, and the wrapper is drawn only while its content is present, so a column's spacing closes
// too. `present` is true from the start of the coming in to the end of the leave: content built
// only while drawn binds to it with `shown`.
Item {
    id: wrapper

    property bool shown: false
    property bool present: false
    property string kind: "appear"
    property string motion: "snappy"
    property real anchorX: 0.5
    property real anchorY: 0.5
    property bool column: false
    default property alias content: holder.data

    implicitWidth: holder.width * Rules.pickNumber(wrapper.column, 1, look.space)
    implicitHeight: holder.height * Rules.pickNumber(wrapper.column, look.space, 1)
    visible: Rules.either(look.shown, wrapper.present)

    TransitionLook {
        id: look
        item: wrapper
        kind: wrapper.kind
        motion: wrapper.motion
        anchorX: wrapper.anchorX
        anchorY: wrapper.anchorY
        shown: wrapper.shown
    }
    Item {
        id: holder
        objectName: "transitionContent"
        // Coming in, it takes Tab from the start of its fade; leaving, it is not shown.
        DesignEnvironment.shown: look.shown
        width: holder.childrenRect.width
        height: holder.childrenRect.height
        y: Rules.pickNumber(wrapper.column, 0, (wrapper.height - holder.height) / 2)
        visible: false
        opacity: look.hiddenOpacity
        transform: [
            Scale {
                id: grow
                origin.x: holder.width * look.anchorX
                origin.y: holder.height * look.anchorY
                xScale: look.removalScale
                yScale: look.removalScale
            },
            Translate {
                id: slide
                x: -holder.width * look.slide
            }
        ]
    }
    states: State {
        name: "shown"
        when: look.shown
        PropertyChanges { target: holder; visible: true; opacity: 1 } // qmllint disable type unqualified
        PropertyChanges { target: grow; xScale: 1; yScale: 1 } // qmllint disable type unqualified
        PropertyChanges { target: slide; x: 0 } // qmllint disable type unqualified
    }
    transitions: [
        Transition {
            to: "shown"
            SequentialAnimation {
                PropertyAction { target: wrapper; property: "present"; value: true }
                PropertyAction { target: holder; property: "visible" }
                ParallelAnimation {
                    NumberAnimation {
                        target: holder
                        property: "opacity"
                        from: look.hiddenOpacity
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        target: grow
                        properties: "xScale,yScale"
                        from: look.insertScale
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        target: slide
                        property: "x"
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                }
            }
        },
        Transition {
            from: "shown"
            SequentialAnimation {
                ParallelAnimation {
                    NumberAnimation {
                        target: holder
                        property: "opacity"
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        target: grow
                        properties: "xScale,yScale"
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        target: slide
                        property: "x"
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                }
                PropertyAction { target: holder; property: "visible" }
                PropertyAction { target: wrapper; property: "present"; value: false }
            }
        }
    ]
}
