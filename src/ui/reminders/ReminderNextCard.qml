import QtQuick
import Vorn.Design
import Vorn.Loops
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

// The next reminder on its own: a tinted card with the bell, "Next" and how soon it fires, its
// title, meta line and quoted message, and "Later" with the done circle always shown. A click
// or Return opens its card; forced hover leaves its fill alone. Nothing acts while it is busy.
RowItem {
    id: card
    objectName: "nextCard"

    required property RemindersAgendaLook look
    property string reminderId
    property string title
    property string soon
    property string meta
    property bool hasMeta: false
    property string tagName
    property int tagTint: 0
    property string quote
    property bool hasQuote: false
    property bool mine: false
    property string doneLabel
    property string label
    property var actionNames: []
    property bool busy: false
    // With the focus on the card or on one of its buttons, so they stay shown while Tab is on them.
    readonly property bool highlighted: Rules.either(hover.hovered, card.focusWithin)
    signal laterRequested()
    signal closeRequested()

    rowId: card.reminderId
    opens: true
    sentence: card.label
    actionTitles: card.actionNames
    enabled: Rules.not_(card.busy)
    implicitHeight: stack.implicitHeight + card.look.nextPaddingY + card.look.nextPaddingY

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: card.look.nextRadius
        color: Rules.pickColor(card.highlighted, card.look.nextHighlighted, card.look.nextFill)
    }
    // The brighter fill alone is too faint a focus mark: the kit's ring goes round the card.
    FocusRing {
        shapeRadius: card.look.nextRadius
    }
    Column {
        id: stack
        x: card.look.nextPaddingX
        y: card.look.nextPaddingY
        width: card.width - card.look.nextPaddingX - card.look.nextPaddingX
        spacing: card.look.nextSpacing

        Item {
            width: stack.width
            height: heading.implicitHeight
            Row {
                id: heading
                spacing: card.look.nextHeaderSpacing
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.look.bellName
                    size: card.look.bellPoints
                    weight: card.look.semiboldName
                    color: card.look.blue
                    Accessible.ignored: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.look.nextWord
                    textFormat: Text.PlainText
                    font: card.look.nextHeaderFont
                    color: card.look.blue
                }
            }
            DigitText {
                objectName: "soonWords"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, stack.width - heading.implicitWidth - card.look.minimumSpace)
                trailing: true
                text: card.soon
                font: card.look.nextHeaderFont
                color: card.look.blue
            }
        }
        Text {
            width: stack.width
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: card.look.nextTitleLines
            font: card.look.nextTitleFont
            color: card.look.primary
        }
        TaggedLine {
            width: stack.width
            visible: card.hasMeta
            text: card.meta
            font: card.look.metaFont
            tagName: card.tagName
            tagTint: card.tagTint
            tagSize: card.look.tagSize
        }
        QuoteLine {
            width: stack.width
            visible: card.hasQuote
            text: card.quote
            mine: card.mine
            lineLimit: card.look.quoteLines
        }
        Item {
            width: stack.width
            height: actions.implicitHeight
            Row {
                id: actions
                objectName: "nextCardActions"
                anchors.right: parent.right
                spacing: card.look.stripSpacing
                Accessible.ignored: true
                VornButton {
                    anchors.verticalCenter: parent.verticalCenter
                    title: card.look.laterTitle
                    variant: card.look.quietName
                    tone: card.look.secondaryToneName
                    onClicked: card.laterRequested()
                }
                DoneCheck {
                    anchors.verticalCenter: parent.verticalCenter
                    size: card.look.doneSize
                    label: card.doneLabel
                    onActivated: card.closeRequested()
                }
            }
        }
    }
}
