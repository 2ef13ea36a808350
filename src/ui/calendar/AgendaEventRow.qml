import QtQuick
import Vorn.Design
import Vorn.Calendar
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

// One meeting of the agenda: its time, its account's dot, its title with a short detail when
// both fit, and Join while the call can be joined. A click, Return or Space opens the meeting.
RowItem {
    id: row

    readonly property bool envForceHover: DesignEnvironment.forceHover
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property string time
    property string title
    property string detail
    property bool hasDetail: false
    property color detailColor: Design.secondary
    property color timeColor: Design.secondary
    property bool cancelled: false
    property real rowOpacity: 1
    property bool joinable: false
    property string joinLabel
    property bool hasAccount: false
    property int accountColor: 0
    property string label
    readonly property alias lifted: look.lifted
    signal joinRequested()

    AgendaLook { id: metrics }
    AgendaRowLook {
        id: look
        hovering: hover.hovered
        focused: row.FocusMark.shown
        forceHover: row.envForceHover
        reduceMotion: row.envReduceMotion
    }

    implicitHeight: metrics.rowHeight
    opens: true
    keepsChildren: true
    sentence: row.label

    // The hover fill alone is too faint a focus mark: the kit's ring goes round it, undimmed by a
    // past or cancelled row's opacity, which dims the row's face only.
    FocusRing {
        shapeRadius: metrics.radius
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    Item {
        id: face
        objectName: "rowFace"
        anchors.fill: parent
        opacity: row.rowOpacity

        Rectangle {
            anchors.fill: parent
            radius: metrics.radius
            color: look.fill
            Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
        }
        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: metrics.padding
            anchors.rightMargin: metrics.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: metrics.spacing

            DigitText {
                objectName: "rowTime"
                anchors.verticalCenter: parent.verticalCenter
                width: metrics.timeWidth
                text: row.time
                font: Design.caption
                color: row.timeColor
                Accessible.ignored: true
            }
            AccountDot {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.hasAccount
                colorIndex: row.accountColor
                size: metrics.dotSize
            }
            Item {
                id: words
                readonly property bool both: metrics.sideBySide(titleText.implicitWidth, detailText.implicitWidth, words.width)
                anchors.verticalCenter: parent.verticalCenter
                width: metrics.titleRoom(row.width, row.hasAccount, join.width, row.joinable)
                height: titleText.height

                Text {
                    id: titleText
                    width: Math.min(implicitWidth, words.width)
                    text: row.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Design.body
                    color: Design.primary
                    Accessible.ignored: true
                }
                // A cancelled title is struck through in the secondary colour.
                Rectangle {
                    visible: row.cancelled
                    y: titleText.height * metrics.strikeAt
                    width: Math.min(titleText.implicitWidth, titleText.width)
                    height: 1
                    color: metrics.strikeColor
                }
                Text {
                    id: detailText
                    x: titleText.width + metrics.titleGap
                    visible: Rules.both(row.hasDetail, words.both)
                    anchors.baseline: titleText.baseline
                    text: row.detail
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: Design.callout
                    color: row.detailColor
                    Accessible.ignored: true
                }
            }
            Item {
                width: metrics.minimumSpace
                height: 1
            }
            // Join is made only while the call can be joined.
            Loader {
                id: join
                anchors.verticalCenter: parent.verticalCenter
                visible: row.joinable
                active: row.joinable
                sourceComponent: VornButton {
                    title: metrics.joinTitle
                    systemImage: metrics.joinSymbol
                    variant: metrics.joinVariant
                    meaning: metrics.joinMeaning
                    Accessible.name: row.joinLabel
                    onClicked: row.joinRequested()
                }
            }
        }
    }
}
