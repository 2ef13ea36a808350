// The conversation surface: the welcome, or the transcript of the newest turns over a composer
// slot, with the jump pill while the transcript does not follow the newest output.
import QtQuick
import QtQuick.Templates as T
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: view

    required property ConversationViewModel conversation
    property Item composer: null
    // The fill the view stands on, for the software form of the transcript's fade.
    property color fadeSurface: Design.clear
    readonly property var look: view.conversation.look
    readonly property var words: view.conversation.words
    readonly property var envNow: DesignEnvironment.now

    implicitWidth: view.look.maxWidth
    Accessible.role: Accessible.Grouping
    Accessible.name: view.words.label
    Component.onCompleted: view.conversation.appeared(view.envNow)
    onEnvNowChanged: view.conversation.setFixedNow(view.envNow)

    Column {
        id: welcome
        objectName: "welcome"
        anchors.centerIn: parent
        width: Math.min(parent.width, view.look.maxWidth) - (view.look.welcomeSide + view.look.welcomeSide)
        spacing: view.look.welcomeSpacing
        visible: view.conversation.showsWelcome

        VornRing {
            anchors.horizontalCenter: parent.horizontalCenter
            ringHeight: view.look.welcomeRing
        }
        Text {
            width: parent.width
            text: view.conversation.welcomeText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font: view.look.welcomeFont
            color: Design.secondary
        }
        Row {
            objectName: "firstQuestions"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: view.look.questionsTop
            spacing: view.look.answerSpacing
            visible: view.conversation.showsFirstQuestions
            Repeater {
                model: view.conversation.firstQuestions
                FirstQuestion {
                    objectName: "firstQuestion"
                    required property string modelData
                    text: modelData
                    conversation: view.conversation
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "transcript"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, view.look.maxWidth)
        anchors.top: parent.top
        anchors.bottom: composerSlot.top
        visible: view.conversation.showsTranscript
        clip: true
        spacing: view.look.turnSpacing
        topMargin: view.look.topPadding
        bottomMargin: view.look.bottomPadding
        boundsBehavior: Flickable.StopAtBounds
        model: view.conversation.turns
        cacheBuffer: view.height
        // The software renderer draws no mask: the transcript is drawn clipped, the fade's cover
        // over it.
        layer.enabled: fade.masks
        layer.effect: OpacityMask { maskSource: fade }
        T.ScrollBar.vertical: FaintScrollBar {
            onPressedChanged: view.conversation.setScrollBarPressed(pressed)
        }
        header: Column {
            width: list.width
            Row {
                objectName: "historyFailed"
                x: view.look.sidePadding
                spacing: view.look.rowSpacing
                visible: view.conversation.historyFailed
                Accessible.role: Accessible.Grouping
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.words.historySymbol
                    size: view.look.historyIcon
                    color: Design.tertiary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.words.historyFailed
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.tertiary
                }
                VornButton {
                    anchors.verticalCenter: parent.verticalCenter
                    title: view.words.tryAgain
                    variant: view.words.quiet
                    tone: view.words.primary
                    onClicked: view.conversation.retryHistory()
                }
            }
        }
        delegate: TurnView {
            x: view.look.sidePadding
            width: list.width - (view.look.sidePadding + view.look.sidePadding)
        }
        footer: Item {
            objectName: "conversation-bottom"
            width: list.width
            height: 1
        }
        Component.onCompleted: view.conversation.attach(list)
    }

    RailFade {
        id: fade
        anchors.fill: list
        visible: Rules.both(fade.covers, list.visible)
        surface: view.fadeSurface
        topFade: view.look.fadeHeight
    }

    // The pill comes and goes with the appear transition; its jump is the view model's.
    VornTransition {
        objectName: "pillTransition"
        anchors.horizontalCenter: list.horizontalCenter
        anchors.bottom: composerSlot.top
        anchors.bottomMargin: view.look.pillPadding
        shown: view.conversation.pillShown
        kind: view.words.appear
        motion: view.words.snappy
        GlassSurface {
            width: pill.width
            height: pill.height
            radius: pill.height
            shadow: true
        }
        VornButton {
            id: pill
            objectName: "pill"
            title: view.conversation.pillTitle
            systemImage: view.words.pillSymbol
            variant: view.words.quiet
            tone: view.words.primary
            Accessible.name: view.words.pillLabel
            onClicked: view.conversation.jumpToLatest()
        }
    }

    Item {
        id: composerSlot
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, view.look.maxWidth)
        height: childrenRect.height + view.look.composerGap
        children: view.composer
    }
}
