import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Bridge
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The home's loops column: the header, then the empty sentence, the all-clear board or the
// ranked cards (with the quiet line while "Up to you" has none).
Item {
    id: root

    required property LoopsColumnViewModel column
    // The tour's board, handed to the cards.
    property GuideBoard guideBoard: null
    readonly property var envNow: DesignEnvironment.now
    readonly property var envMinute: DesignEnvironment.minute
    readonly property string shownTab: root.column.tab
    // The preset of cards that arrive or leave: quick while a tab change swaps the list.
    readonly property string cardPreset: Rules.pick(tabChange.running, root.column.look.quickMotion, root.column.look.gentleMotion)

    onEnvNowChanged: root.column.fixedNow = root.envNow
    onEnvMinuteChanged: root.column.minute = root.envMinute
    Component.onCompleted: root.column.setTime(root.envNow, root.envMinute)
    // A tab change brings its stack in with the quick preset.
    onShownTabChanged: tabChange.restart()

    TransitionLook {
        id: cardMotion
        item: root
        kind: root.column.look.leaveKind
        shown: true
    }
    NumberAnimation {
        id: tabChange
        targets: [list, board, sentence]
        property: "opacity"
        from: 0
        to: 1
        duration: Design.motionDuration(root.column.look.quickMotion, root.DesignEnvironment.reduceMotion)
        easing: Design.motionEasing(root.column.look.quickMotion, root.DesignEnvironment.reduceMotion)
    }

    Column {
        anchors.fill: parent
        spacing: root.column.look.stackSpacing

        LoopsHeader {
            id: header
            width: parent.width
            column: root.column
        }
        Text {
            id: sentence
            x: root.column.look.sentenceInset
            width: parent.width - root.column.look.sentenceInset - root.column.look.sentenceInset
            topPadding: root.column.look.sentenceTop
            visible: root.column.showsSentence
            text: root.column.sentence
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: root.column.look.calloutFont
            color: root.column.look.tertiary
        }
        // The all-clear board is made only while it shows.
        Loader {
            id: board
            width: parent.width
            height: parent.height - header.height - parent.spacing
            visible: root.column.showsBoard
            active: root.column.showsBoard
            sourceComponent: AllClearBoard {
                column: root.column
            }
        }
        ListView {
            id: list
            objectName: "loopCards"
            width: parent.width
            height: parent.height - header.height - parent.spacing
            visible: root.column.showsCards
            layer.enabled: cardsFade.masks
            // Without the layer nothing bounds the cards to the list.
            clip: cardsFade.covers
            layer.effect: OpacityMask { maskSource: cardsFade; cached: Rules.cachesEffects(GraphicsInfo.api) }
            spacing: root.column.look.stackSpacing
            bottomMargin: root.column.look.listBottom
            boundsBehavior: Flickable.StopAtBounds
            model: root.column.cards
            Component.onCompleted: root.column.attachList(list)
            header: LoopsQuietLine {
                width: list.width
                visible: root.column.showsQuietLine
                height: Rules.pickNumber(root.column.showsQuietLine, implicitHeight, 0)
                column: root.column
            }
            delegate: LoopCard {
                // A card coming in takes Tab from the start of its fade-in.
                DesignEnvironment.shown: true
                width: ListView.view.width
                guideBoard: root.guideBoard
            }
            // Cards come in fading while growing from 98 % and leave fading while shrinking to
            // it, and the others slide, on the gentle spring (a plain fade under reduce motion);
            // a tab change swaps its cards on the quick preset, so its old and new cards do not
            // overlap for long.
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Design.motionDuration(root.cardPreset, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.cardPreset, root.DesignEnvironment.reduceMotion) }
                NumberAnimation { property: "scale"; from: cardMotion.insertScale; to: 1; duration: Design.motionDuration(root.cardPreset, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.cardPreset, root.DesignEnvironment.reduceMotion) }
            }
            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: Design.motionDuration(root.cardPreset, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.cardPreset, root.DesignEnvironment.reduceMotion) }
                NumberAnimation { property: "scale"; to: cardMotion.removalScale; duration: Design.motionDuration(root.cardPreset, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.cardPreset, root.DesignEnvironment.reduceMotion) }
            }
            displaced: Transition {
                NumberAnimation { properties: "y"; duration: Design.motionDuration(root.column.look.gentleMotion, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.column.look.gentleMotion, root.DesignEnvironment.reduceMotion) } // qmllint disable type unqualified
            }
        }
    }
    RailFade {
        id: cardsFade
        x: list.x
        y: list.y
        width: list.width
        height: list.height
        visible: Rules.both(cardsFade.covers, list.visible)
        topFade: root.column.look.fadeTop
        bottomFade: root.column.look.fadeBottom
        hiddenTop: list.contentY - list.originY + list.topMargin
        hiddenBottom: list.originY + list.contentHeight + list.bottomMargin - list.contentY - list.height
    }
}
