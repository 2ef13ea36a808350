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
            spacing: root.bar.spacing

            // The mark zone: the whole square takes the pointer; a click celebrates.
            Item {
                Layout.preferredWidth: root.bar.markZone
                Layout.preferredHeight: root.bar.markZone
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
            VornTransition {
                objectName: "modeChipTransition"
                shown: root.bar.hasMode
                kind: root.bar.appearKind
                motion: root.bar.snappyMotion
                Chip {
                    objectName: "modeChip"
                    mode: root.bar.mode
                    selected: true
                    showsTitle: true
                    removable: true
                    onClicked: root.bar.leaveMode()
                    onRemoveRequested: root.bar.leaveMode()
                }
            }
            VornTransition {
                objectName: "personTokenTransition"
                shown: root.bar.hasPerson
                kind: root.bar.appearKind
                motion: root.bar.snappyMotion
                PersonToken {
                    objectName: "personToken"
                    bar: root.bar
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(root.bar.fieldMinHeight, field.implicitHeight)
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.bar.showsPlainPlaceholder
                    text: root.bar.placeholder
                    textFormat: Text.PlainText
                    font: root.bar.fieldFont
                    color: Design.tertiary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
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
