import QtQuick
import Vorn.Design
import Vorn.Loops
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

// One open reminder of the list sheet: its time, title, meta line and quoted message; lifted
// under the pointer, with focus or under forced hover, when "Later" and the done circle show and
// take clicks. A click or Return opens its card, also while busy: then only its content is
// disabled. The close word and "Later" are its named actions.
RowItem {
    id: row
    objectName: "detailRow"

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
    property string quote
    property bool hasQuote: false
    property bool mine: false
    property color ink
    property string doneLabel
    property string label
    property var actionNames: []
    property bool busy: false
    readonly property bool lifted: Rules.either(Rules.either(hover.hovered, row.activeFocus), row.envForceHover)
    readonly property int liftDuration: Design.motionDuration(row.look.liftMotion, row.envReduceMotion)
    signal laterRequested()
    signal closeRequested()

    rowId: row.reminderId
    opens: true
    sentence: row.label
    actionTitles: row.actionNames
    implicitHeight: content.height + row.look.detailPaddingY + row.look.detailPaddingY

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: row.look.detailRadius
        color: Rules.pickColor(row.lifted, row.look.hoverFill, row.look.paneFill)
        Behavior on color { ColorAnimation { duration: row.liftDuration; easing: Design.motionEasing(row.look.liftMotion, row.envReduceMotion) } }
    }
    // The lift alone is too faint a focus mark: the kit's ring goes round the row.
    FocusRing {
        shapeRadius: row.look.detailRadius
    }
    Item {
        id: content
        x: row.look.detailPaddingX
        y: row.look.detailPaddingY
        width: row.width - row.look.detailPaddingX - row.look.detailPaddingX
        height: Math.max(words.implicitHeight, actions.implicitHeight)
        enabled: Rules.not_(row.busy)

        DigitText {
            id: timeText
            objectName: "rowTime"
            y: row.look.timeDrop
            width: row.look.detailTimeWidth
            text: row.time
            font: row.look.detailTimeFont
            color: row.ink
        }
        Column {
            id: words
            x: row.look.detailTimeWidth + row.look.detailSpacing
            width: content.width - words.x - actions.implicitWidth - row.look.minimumSpace - row.look.detailSpacing
            spacing: row.look.detailTextSpacing
            Text {
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: row.look.detailTitleFont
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
            Item {
                width: parent.width
                height: quote.implicitHeight + row.look.quoteDrop
                visible: row.hasQuote
                QuoteLine {
                    id: quote
                    y: row.look.quoteDrop
                    width: parent.width
                    text: row.quote
                    mine: row.mine
                    lineLimit: row.look.quoteLines
                }
            }
        }
        Row {
            id: actions
            objectName: "detailRowActions"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: row.look.stripSpacing
            opacity: Rules.pickNumber(row.lifted, 1, 0)
            enabled: row.lifted
            Accessible.ignored: true
            Behavior on opacity { NumberAnimation { duration: row.liftDuration; easing: Design.motionEasing(row.look.liftMotion, row.envReduceMotion) } }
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
