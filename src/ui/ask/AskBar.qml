import QtQuick
import QtQuick.Layouts
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The ask bar: a glass capsule with the ring mark, the mode chip, the person token, the field
// over its placeholder, the counter near the limit and the round send or stop button.
Column {
    id: root

    required property AskBarViewModel bar
    readonly property alias field: field

    width: root.bar.width
    spacing: root.bar.spacing

    // Each pane is made while it stands on its side of the bar.
    Loader {
        objectName: "paneAbove"
        width: root.bar.width
        visible: root.bar.paneAbove
        active: root.bar.paneAbove
        sourceComponent: AskAccessory {
            pane: root.bar.pane
        }
    }
    Item {
        id: capsule
        width: root.bar.width
        implicitHeight: Math.max(root.bar.minHeight, row.implicitHeight + 2 * root.bar.vertical)

        GlassSurface {
            anchors.fill: parent
            radius: root.bar.radius
            shadow: true
        }
        GlimmerEdge {
            objectName: "glimmer"
            anchors.fill: parent
            cornerRadius: root.bar.radius
            shown: root.bar.glimmers
        }
        // A click on the capsule that no inner control takes focuses the field.
        MouseArea {
            anchors.fill: parent
            onClicked: root.bar.requestFocus()
        }

        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: root.bar.leading
            anchors.rightMargin: root.bar.trailing
            anchors.verticalCenter: parent.verticalCenter
            // The gaps are the items' own margins: the chip's and the token's go with their
            // room, the counter's with the counter.
            spacing: 0

            // The mark zone: the whole square takes the pointer; a click celebrates.
            Item {
                Layout.preferredWidth: root.bar.markZone
                Layout.preferredHeight: root.bar.markZone
                Layout.rightMargin: root.bar.spacing
                VornRingMark {
                    anchors.centerIn: parent
                    size: root.bar.markHeight
                    turning: root.bar.markTurns
                    accessibilityLabel: root.bar.reading
                    scale: root.bar.markScale
                    Behavior on scale { NumberAnimation { duration: root.bar.markDuration; easing: root.bar.markEasing } }
                }
                MouseArea {
                    id: markArea
                    objectName: "markZone"
                    anchors.fill: parent
                    hoverEnabled: true
                    onContainsMouseChanged: root.bar.hoveringMark = markArea.containsMouse
                    onClicked: root.bar.markClicked(root.DesignEnvironment.reduceMotion)
                }
                ConfettiBurst {
                    anchors.fill: parent
                    confetti: root.bar.confetti
                }
            }
            // The mode chip and the person token enter and leave with the appear transition on the
            // snappy preset (a plain fade under reduce motion).
            // Each takes and gives up its room (with the gap after it) on the same preset, so
            // the field beside them slides rather than jumps.
            Item {
                id: chipPlaceRoom
                property real room: Rules.pickNumber(chipPlace.shown, 1, 0)
                Behavior on room { NumberAnimation { duration: Design.motionDuration(root.bar.snappyMotion, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.bar.snappyMotion, root.DesignEnvironment.reduceMotion) } }
                Layout.preferredWidth: (modeChip.implicitWidth + root.bar.spacing) * chipPlaceRoom.room
                Layout.preferredHeight: chipPlace.implicitHeight
                VornTransition {
                    id: chipPlace
                    objectName: "modeChipTransition"
                    anchors.verticalCenter: parent.verticalCenter
                    shown: root.bar.hasMode
                    kind: root.bar.appearKind
                    motion: root.bar.snappyMotion
                    Chip {
                        id: modeChip
                        objectName: "modeChip"
                        mode: root.bar.mode
                        selected: true
                        showsTitle: true
                        removable: true
                        onClicked: root.bar.leaveMode()
                        onRemoveRequested: root.bar.leaveMode()
                    }
                }
            }
            Item {
                id: tokenPlaceRoom
                property real room: Rules.pickNumber(tokenPlace.shown, 1, 0)
                Behavior on room { NumberAnimation { duration: Design.motionDuration(root.bar.snappyMotion, root.DesignEnvironment.reduceMotion); easing: Design.motionEasing(root.bar.snappyMotion, root.DesignEnvironment.reduceMotion) } }
                Layout.preferredWidth: (personToken.implicitWidth + root.bar.spacing) * tokenPlaceRoom.room
                Layout.preferredHeight: tokenPlace.implicitHeight
                VornTransition {
                    id: tokenPlace
                    objectName: "personTokenTransition"
                    anchors.verticalCenter: parent.verticalCenter
                    shown: root.bar.hasPerson
                    kind: root.bar.appearKind
                    motion: root.bar.snappyMotion
                    PersonToken {
                        id: personToken
                        objectName: "personToken"
                        bar: root.bar
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(root.bar.fieldMinHeight, field.implicitHeight)
                PlaceholderHints {
                    objectName: "hints"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.bar.showsHintLine
                    hints: root.bar.hints
                    font: root.bar.fieldFont
                }
                AskField {
                    id: field
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: field.implicitHeight
                    bar: root.bar
                    font: root.bar.fieldFont
                    enabled: root.bar.enabled
                }
            }
            Text {
                objectName: "counter"
                Layout.leftMargin: root.bar.spacing
                visible: root.bar.showsCounter
                text: root.bar.counterText
                textFormat: Text.PlainText
                font: Design.caption
                color: Design.tertiary
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: root.bar.counterSpoken
            }
            RoundBarButton {
                objectName: "roundButton"
                Layout.leftMargin: root.bar.spacing
                stop: root.bar.stops
                enabled: root.bar.buttonEnabled
                onClicked: root.bar.press()
            }
        }
    }
    Loader {
        objectName: "paneBelow"
        width: root.bar.width
        visible: root.bar.paneBelow
        active: root.bar.paneBelow
        sourceComponent: AskAccessory {
            pane: root.bar.pane
        }
    }
    // Ctrl+Period stops the answer while there is one to stop.
    KeyCommand {
        sequence: root.bar.stopShortcut
        enabled: root.bar.stops
        onActivated: root.bar.stop()
    }
}
