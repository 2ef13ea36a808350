import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The kit button: "primary" (a capsule in a meaning's colour), "quiet" (lights up under the
// pointer) or "icon" (a symbol on a glass or raised disc, with its title as a tip).
VornPressable {
    id: control

    property string title
    property string systemImage
    property string variant: "primary"
    property string meaning: "vorn"
    property string tone: "secondary"
    property string toneMeaning: "vorn"
    property real diameter: 30
    property bool raised: false
    // The title's font: the variant's own unless the caller sets another.
    property font titleFont: look.font

    text: control.title
    ringRadius: look.radius
    implicitWidth: Math.max(look.height, label.implicitWidth + 2 * look.padding)
    implicitHeight: look.height
    // The title's baseline, so a row can stand the button on its text's first baseline.
    baselineOffset: control.topPadding + label.y + titleText.y + titleText.baselineOffset
    opacity: look.opacity
    scale: look.scale

    Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified

    ButtonLook {
        id: look
        item: control
        variant: control.variant
        meaning: control.meaning
        tone: control.tone
        toneMeaning: control.toneMeaning
        diameter: control.diameter
        raised: control.raised
        systemImage: control.systemImage
        enabled: control.enabled
        hovering: control.hovering
        focused: control.focusShown
        pressed: control.pressed
    }
    TooltipTip {
        item: control
        text: Rules.pick(look.isIcon, control.title, "")
        hovering: control.hovering
    }

    background: Item {
        // The disc's shadow and glass exist only for the icon variant.
        Loader {
            anchors.fill: parent
            active: look.isIcon
            sourceComponent: Item {
                // qmllint disable unqualified
                CastGlow {
                    anchors.fill: parent
                    anchors.topMargin: look.shadowOffset
                    anchors.bottomMargin: -look.shadowOffset
                    glowRadius: look.shadowRadius / 2
                    cornerRadius: look.radius
                    color: look.shadowColor
                }
                GlassSurface {
                    anchors.fill: parent
                    visible: look.glassDisc
                    radius: look.radius
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: look.radius
            color: look.fill
            Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
        }
        Rectangle {
            anchors.fill: parent
            radius: look.radius
            visible: look.isIcon
            color: look.discVeil
        }
    }

    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: look.hasSymbol
                name: control.systemImage
                size: 12
                weight: "semibold"
                color: look.textColor
            }
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                visible: Rules.not_(look.isIcon)
                text: control.title
                textFormat: Text.PlainText
                font: control.titleFont
                color: look.textColor
                Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
            }
        }
        Text {
            anchors.centerIn: parent
            visible: look.isIcon
            text: look.symbol
            font: look.symbolFont
            textFormat: Text.PlainText
            color: look.textColor
            Accessible.ignored: true
        }
    }
}
