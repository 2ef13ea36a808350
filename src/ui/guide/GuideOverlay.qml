import QtQuick
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type unqualified

// The guided tour over the whole home: while the tour is up, the shade (catching every click)
// with one hole over the step's target, the step's tip beside it, and the opening and closing
// dialogs in the middle (made only while they show). The frames come from the entry's board, in
// this item's space.
Item {
    id: root

    required property GuideOverlayViewModel overlay
    readonly property var scene: root.overlay.scene(root.width, root.height, root.overlay.revision)

    Accessible.ignored: Rules.not_(root.overlay.shown)
    Component.onCompleted: root.overlay.useSpace(root)

    GuideLook {
        id: guideLook
        reduceMotion: root.DesignEnvironment.reduceMotion
        glassMode: root.DesignEnvironment.glassMode
        reduceTransparency: root.DesignEnvironment.reduceTransparency
    }

    GuideShade {
        id: shade
        objectName: "guideShade"
        anchors.fill: parent
        visible: Rules.showing(shade.opacity)
        opacity: Rules.pickNumber(root.overlay.shown, 1, 0)
        holeX: root.scene.holeX
        holeY: root.scene.holeY
        holeWidth: root.scene.holeWidth
        holeHeight: root.scene.holeHeight
        holeRadius: root.scene.holeRadius
        Accessible.ignored: true

        Behavior on opacity { NumberAnimation { duration: guideLook.phaseDuration; easing: guideLook.phaseEasing } }
        Behavior on holeX {
            enabled: guideLook.holeAnimates
            NumberAnimation { duration: guideLook.holeDuration; easing: guideLook.holeEasing }
        }
        Behavior on holeY {
            enabled: guideLook.holeAnimates
            NumberAnimation { duration: guideLook.holeDuration; easing: guideLook.holeEasing }
        }
        Behavior on holeWidth {
            enabled: guideLook.holeAnimates
            NumberAnimation { duration: guideLook.holeDuration; easing: guideLook.holeEasing }
        }
        Behavior on holeHeight {
            enabled: guideLook.holeAnimates
            NumberAnimation { duration: guideLook.holeDuration; easing: guideLook.holeEasing }
        }
        Behavior on holeRadius {
            enabled: guideLook.holeAnimates
            NumberAnimation { duration: guideLook.holeDuration; easing: guideLook.holeEasing }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.overlay.shown
            acceptedButtons: Qt.AllButtons
            onClicked: root.overlay.shadeClicked()
        }
    }

    // Two tip slots: a new step's tip grows in the other slot while the old one fades out.
    GuideTip {
        objectName: "guideTip"
        overlay: root.overlay
        scene: root.overlay.tipScene(0, root.width, root.height, root.overlay.revision)
        shown: Rules.same(root.overlay.tipSlot, 0)
        look: guideLook
    }
    GuideTip {
        objectName: "guideTip"
        overlay: root.overlay
        scene: root.overlay.tipScene(1, root.width, root.height, root.overlay.revision)
        shown: Rules.same(root.overlay.tipSlot, 1)
        look: guideLook
    }

    VornTransition {
        id: opening
        anchors.centerIn: parent
        shown: root.overlay.offering
        kind: "zoom"
        motion: "quick"
        Loader {
            active: Rules.either(opening.shown, opening.present)
            sourceComponent: GuideOpeningDialog {
                objectName: "openingDialog"
                overlay: root.overlay
                look: guideLook
            }
        }
    }
    VornTransition {
        id: closing
        anchors.centerIn: parent
        shown: root.overlay.closing
        kind: "zoom"
        motion: "quick"
        Loader {
            active: Rules.either(closing.shown, closing.present)
            sourceComponent: GuideClosingDialog {
                objectName: "closingDialog"
                overlay: root.overlay
                look: guideLook
            }
        }
    }
}
