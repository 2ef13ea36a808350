import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
import Vorn.Loops
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

// One reminder of the agenda: its time words, title and meta line. Lifted under the pointer,
// with focus or under forced hover: a brighter fill, and "Later" with the done circle fade in
// at the trailing edge while the text under them fades out. A click or Return opens its card;
// the close word and "Later" are its named actions. Nothing acts while the reminder is busy.
RowItem {
    id: row
    objectName: "agendaRow"

    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    required property RemindersAgendaLook look
    property string reminderId
    property string title
    property string time
    property string meta
    property bool hasMeta: false
    property string tagName
    property int tagTint: 0
    // 1 while lifted, 0 at rest: the text's fade follows the lift's animation.
    property real liftShare: Rules.pickNumber(row.lifted, 1, 0)
    property color ink
    property bool missed: false
    property string doneLabel
    property string label
    property var actionNames: []
    property bool busy: false
    // The strip's own buttons keep the row lifted while they hold the focus (Tab goes on into
    // them), so the strip stays enabled under them.
    readonly property bool lifted: Rules.either(Rules.either(hover.hovered, Rules.either(row.activeFocus, stripLoader.activeFocus)), row.envForceHover)
    // True from the first time the row lifts: the first change of `lifted` sets it for good.
    property bool stripMade: row.lifted
    onLiftedChanged: row.stripMade = true
    readonly property int liftDuration: Design.motionDuration(row.look.liftMotion, row.envReduceMotion)
    signal laterRequested()
    signal closeRequested()

    rowId: row.reminderId
    opens: true
    sentence: row.label
    actionTitles: row.actionNames
    enabled: Rules.not_(row.busy)
    implicitHeight: content.implicitHeight + row.look.rowPadding + row.look.rowPadding

    HoverHandler { id: hover }

    Rectangle {
        id: fill
        anchors.fill: parent
        radius: row.look.rowRadius
        color: Rules.pickColor(row.lifted, row.look.rowLifted, row.look.rowRest)
        Behavior on color { ColorAnimation { duration: row.liftDuration; easing: Design.motionEasing(row.look.liftMotion, row.envReduceMotion) } }
    }
    // The lift alone is too faint a focus mark: the kit's ring goes round the row.
    FocusRing {
        shapeRadius: row.look.rowRadius
    }

    // While lifted the last 96 points hide the text and the 24 before them fade it out; the fade
    // comes and goes with the lift's animation (it is drawn only while it is not at rest).
    Behavior on liftShare { NumberAnimation { duration: row.liftDuration; easing: Design.motionEasing(row.look.liftMotion, row.envReduceMotion) } }
    readonly property bool fades: Rules.showing(row.liftShare)
    readonly property bool masks: Rules.both(row.fades, fade.masks)
    Loader {
        anchors.fill: parent
        active: row.masks
        sourceComponent: OpacityMask {
            objectName: "agendaRowFade"
            source: body
            maskSource: fade
        }
    }
    Item {
        id: body
        width: row.width
        height: row.height
        visible: Rules.not_(row.masks)

        Row {
            id: content
            x: row.look.rowInset
            y: row.look.rowPadding
            width: body.width - row.look.rowInset - row.look.rowInset
            spacing: row.look.rowSpacing
            DigitText {
                objectName: "rowTime"
                width: row.look.timeWidth
                text: row.time
                font: row.look.timeFont
                color: row.ink
            }
            Column {
                width: content.width - row.look.timeWidth - row.look.rowSpacing
                spacing: row.look.textSpacing
                Text {
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: row.look.titleLines
                    font: row.look.titleFont
                    color: row.look.primary
                }
                TaggedLine {
                    width: parent.width
                    visible: row.hasMeta
                    text: row.meta
                    font: row.look.metaFont
                    tagName: row.tagName
                    tagTint: row.tagTint
                    tagSize: row.look.tagSize
                }
            }
        }
    }
    RailFade {
        id: fade
        objectName: "agendaRowCover"
        width: row.width
        height: row.height
        visible: Rules.both(fade.covers, row.fades)
        across: true
        bottomFade: row.look.fadeWidth
        hiddenEnd: row.look.hiddenWidth
        endRadius: row.look.rowRadius
        strength: row.liftShare
        surface: fill.color
    }
    Rectangle {
        visible: row.missed
        x: 0
        y: row.look.markInset
        width: row.look.markWidth
        height: row.height - row.look.markInset - row.look.markInset
        radius: row.look.markWidth
        color: row.look.amber
        Accessible.ignored: true
    }
    Row {
        objectName: "agendaRowStrip"
        anchors.right: parent.right
        anchors.rightMargin: row.look.stripInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.look.stripSpacing
        opacity: Rules.pickNumber(row.lifted, 1, 0)
        enabled: row.lifted
        Accessible.ignored: true
        Behavior on opacity { NumberAnimation { duration: row.liftDuration; easing: Design.motionEasing(row.look.liftMotion, row.envReduceMotion) } }
        // Made the first time the row lifts, and kept.
        Loader {
            id: stripLoader
            anchors.verticalCenter: parent.verticalCenter
            active: row.stripMade
            sourceComponent: Row {
                spacing: row.look.stripSpacing
                VornButton {
                    anchors.verticalCenter: parent.verticalCenter
                    DesignEnvironment.forceHover: false
                    title: row.look.laterTitle
                    variant: row.look.quietName
                    tone: row.look.secondaryToneName
                    onClicked: row.laterRequested()
                }
                DoneCheck {
                    anchors.verticalCenter: parent.verticalCenter
                    size: row.look.doneSize
                    label: row.doneLabel
                    onActivated: row.closeRequested()
                }
            }
        }
    }
}
