import QtQuick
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
    width: notesLook.width
    height: column.height
    Accessible.role: Accessible.Dialog
    Accessible.name: root.dialog.title

    WhatsNewLook { id: notesLook }

    CastGlow {
        anchors.fill: card
        anchors.topMargin: notesLook.shadowOffset
        anchors.bottomMargin: -notesLook.shadowOffset
        glowRadius: notesLook.glowRadius
        cornerRadius: notesLook.radius
        color: notesLook.shadow
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: notesLook.radius
        color: notesLook.page

        Column {
            id: column
            width: notesLook.width

            WhatsNewCover {
                objectName: "cover"
                width: notesLook.width
                height: notesLook.coverHeight
                dialog: root.dialog
                radius: notesLook.radius
                Accessible.ignored: true
            }
            Column {
                objectName: "header"
                x: notesLook.side
                width: notesLook.contentWidth
                spacing: notesLook.headerSpacing
                topPadding: -notesLook.iconRise

                Item {
                    width: notesLook.iconSize
                    height: notesLook.iconSize + notesLook.iconBelow - notesLook.headerSpacing
                    AppIcon {
                        objectName: "headerIcon"
                        width: notesLook.iconSize
                        height: notesLook.iconSize
                        Accessible.ignored: true
                    }
                }
                Text {
                    text: root.dialog.title
                    textFormat: Text.PlainText
                    font: notesLook.titleFont
                    color: notesLook.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: root.dialog.title
                }
                Text {
                    objectName: "versionLine"
                    text: root.dialog.versionLine
                    textFormat: Text.PlainText
                    font: notesLook.versionFont
                    color: notesLook.secondary
                }
            }
            Column {
                objectName: "notes"
                x: notesLook.side
                width: notesLook.contentWidth
                topPadding: notesLook.notesTop
                spacing: notesLook.notesSpacing
                Repeater {
                    model: root.dialog.notes
                    delegate: WhatsNewRow {
                        width: parent.width
                        look: notesLook
                    }
                }
            }
            Column {
                width: notesLook.width
                topPadding: notesLook.buttonMargin
                bottomPadding: notesLook.buttonMargin
                GuideButton {
                    objectName: "continue"
                    anchors.horizontalCenter: parent.horizontalCenter
                    large: true
                    prominent: true
                    minimumWidth: notesLook.buttonMinWidth
                    title: root.dialog.continueTitle
                    onClicked: root.dialog.close()
                }
            }
        }
    }
}
