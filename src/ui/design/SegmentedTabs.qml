// The kit's segmented control: text tabs on a track, a highlight that slides to the chosen tab,
// Left and Right stepping with wrap-around. A click writes its value, even the chosen one.
import QtQuick
import Vorn.Design

FocusScope {
    id: root

    property alias options: look.options
    property alias selection: look.selection
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    readonly property alias pickedValue: look.picked
    signal picked()

    TabsLook {
        id: look
        width: root.width
        reduceMotion: root.envReduceMotion
        keys: root
        onPicked: root.picked()
    }

    implicitHeight: look.height
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList

    Rectangle {
        anchors.fill: parent
        radius: look.trackRadius
        color: look.track
    }
    Rectangle {
        visible: look.hasChoice
        x: look.highlightX
        y: look.inset
        width: look.tabWidth
        height: look.tabHeight
        radius: look.highlightRadius
        color: look.highlight
        Behavior on x { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }

    Row {
        x: look.inset
        y: look.inset
        spacing: look.spacing
        Repeater {
            model: look.tabs
            Item {
                id: tab
                required property var modelData
                width: tab.modelData.width
                height: tab.modelData.height
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.modelData.title
                Accessible.selected: tab.modelData.chosen
                Row {
                    anchors.centerIn: parent
                    spacing: tab.modelData.gap
                    Symbol {
                        visible: tab.modelData.hasIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: tab.modelData.icon
                        size: tab.modelData.iconSize
                        color: tab.modelData.iconColor
                    }
                    Row {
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
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.modelData.title
                        textFormat: Text.PlainText
                        font: tab.modelData.font
                        color: tab.modelData.titleColor
                    }
                }
                TapHandler {
                    // qmllint disable unqualified
                    onTapped: look.pick(tab.modelData.value)
                    // qmllint enable unqualified
                }
            }
        }
    }
}
