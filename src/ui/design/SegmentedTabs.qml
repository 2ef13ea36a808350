// The kit's segmented control: text tabs on a track, a highlight that slides to the chosen tab,
// Left and Right stepping with wrap-around. A click writes its value, even the chosen one. The
// chosen tab (else the first) is the bar's one focus stop, the track drawing the ring, so an arrow
// moves the focus with the choice; each tab is a kit pressable with the pointing hand, its
// symbol bouncing as it gains or loses the choice and its title cut at the tail. A screen reader
// meets a list named `spokenName` of page tabs (or, with `spokenRole`, radio buttons).
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

FocusScope {
    id: root

    property alias options: look.options
    property alias selection: look.selection
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    readonly property alias pickedValue: look.picked
    property string spokenName
    property int spokenRole: Accessible.PageTab
    property int spokenListRole: Accessible.PageTabList
    signal picked()

    TabsLook {
        id: look
        width: root.width
        reduceMotion: root.envReduceMotion
        keys: root
        onPicked: root.picked()
    }

    implicitHeight: look.height
    Accessible.role: root.spokenListRole
    Accessible.name: root.spokenName

    Rectangle {
        anchors.fill: parent
        radius: look.trackRadius
        color: look.track
    }
    FocusRing {
        shapeRadius: look.trackRadius
    }
    Rectangle {
        visible: look.hasChoice
        x: look.highlightX
        y: look.inset
        width: look.tabWidth
        height: look.tabHeight
        radius: look.highlightRadius
        color: look.highlight
        Behavior on x { NumberAnimation { duration: look.duration; easing: look.easing } }
    }

    Row {
        x: look.inset
        y: look.inset
        spacing: look.spacing
        Repeater {
            model: look.count
            VornPressable {
                id: tab
                required property int index
                readonly property var modelData: look.tabs[tab.index]
                readonly property bool chosen: tab.modelData.chosen
                objectName: "tab"
                width: tab.modelData.width
                height: tab.modelData.height
                // Still a stop while it holds the focus: the focus leaves it for the new choice first.
                focusPolicy: Rules.pickNumber(Rules.either(tab.activeFocus, tab.modelData.isStop), Qt.TabFocus, Qt.NoFocus)
                focus: tab.modelData.isStop
                text: tab.modelData.title
                spokenRole: root.spokenRole
                spokenChecked: tab.chosen
                drawsRing: false
                Accessible.selected: tab.chosen
                onChosenChanged: symbol.bounce()
                onClicked: look.pick(tab.modelData.value)
                Row {
                    id: tabRow
                    // What stands before the title: the symbol or the bars, with their gap.
                    readonly property real lead: Rules.pickNumber(symbol.visible, symbol.implicitWidth + tabRow.spacing, 0)
                                                 + Rules.pickNumber(bars.visible, bars.implicitWidth + tabRow.spacing, 0)
                    anchors.centerIn: parent
                    spacing: tab.modelData.gap
                    Symbol {
                        id: symbol
                        objectName: "tabSymbol"
                        visible: tab.modelData.hasIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: tab.modelData.icon
                        size: tab.modelData.iconSize
                        color: tab.modelData.iconColor
                    }
                    Row {
                        id: bars
                        visible: tab.modelData.hasBars
                        anchors.bottom: label.baseline
                        spacing: tab.modelData.barGap
                        Repeater {
                            model: tab.modelData.bars
                            Rectangle {
                                required property var modelData
                                anchors.bottom: parent.bottom
                                width: modelData.width
                                height: modelData.height
                                color: modelData.color
                            }
                        }
                    }
                    Text {
                        id: label
                        objectName: "tabTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(label.implicitWidth, tab.width - tabRow.lead)
                        text: tab.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: tab.modelData.font
                        color: tab.modelData.titleColor
                    }
                }
            }
        }
    }
}
