import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Guide
import Vorn.WhatsNew
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// The release notes, once after an update: the cover, the icon rising out of it, "What’s new in
// Vorn" with the running version, one row per note, and Continue. 520 wide, always dark; no
// release: nothing.
Item {
    id: root

    required property WhatsNewDialogViewModel dialog

    visible: root.dialog.hasRelease
    width: look.width
    height: column.height
    Accessible.role: Accessible.Dialog
    Accessible.name: root.dialog.title

    WhatsNewLook { id: look }

    RectangularGlow {
        anchors.fill: card
        anchors.topMargin: look.shadowOffset
        anchors.bottomMargin: -look.shadowOffset
        glowRadius: look.shadowRadius / 2
        cornerRadius: look.radius + glowRadius
        color: look.shadow
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: look.radius
        color: look.page

        Column {
            id: column
            width: look.width

            WhatsNewCover {
                objectName: "cover"
                width: look.width
                height: look.coverHeight
                dialog: root.dialog
                radius: look.radius
                Accessible.ignored: true
            }
            Column {
                objectName: "header"
                x: look.side
                width: look.width - 2 * look.side
                spacing: look.headerSpacing
                topPadding: -look.iconRise

                Item {
                    width: look.iconSize
                    height: look.iconSize + look.iconBelow - look.headerSpacing
                    AppIcon {
                        objectName: "headerIcon"
                        width: look.iconSize
                        height: look.iconSize
                        Accessible.ignored: true
                    }
                }
                Text {
                    text: root.dialog.title
                    textFormat: Text.PlainText
                    font: look.titleFont
                    color: look.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: root.dialog.title
                }
                Text {
                    objectName: "versionLine"
                    text: root.dialog.versionLine
                    textFormat: Text.PlainText
                    font: look.versionFont
                    color: look.secondary
                }
            }
            Column {
                objectName: "notes"
                x: look.side
                width: look.width - 2 * look.side
                topPadding: look.notesTop
                spacing: look.notesSpacing
                Repeater {
                    model: root.dialog.notes
                    delegate: WhatsNewRow {
                        width: parent.width
                        look: look
                    }
                }
            }
            Item {
                width: look.width
                height: button.height + 2 * look.buttonMargin
                GuideButton {
                    id: button
                    objectName: "continue"
                    anchors.centerIn: parent
                    large: true
                    prominent: true
                    minimumWidth: look.buttonMinWidth
                    title: root.dialog.continueTitle
                    onClicked: root.dialog.close()
                }
            }
        }
    }
}
