// One Google account's calendars: which ones Vorn reads and which one takes new events.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: sheet

    required property CalendarsPageViewModel page

    signal backRequested()
    signal closeRequested()

    backTitle: sheet.page.backTitle
    accessibilityName: sheet.page.title
    offersBack: true
    offersClose: true
    scrolls: true
    onBack: sheet.backRequested()
    onClose: sheet.closeRequested()

    SettingsLook {
        id: look
    }

    header: Component {
        Column {
            spacing: look.smallSpacing
            Row {
                spacing: look.spacing
                BrandMark {
                    anchors.verticalCenter: parent.verticalCenter
                    name: sheet.page.logo
                    size: look.brandSize
                }
                Text {
                    objectName: "accountName"
                    anchors.verticalCenter: parent.verticalCenter
                    // No empty heading while the account is still read.
                    visible: Rules.present(sheet.page.title)
                    text: sheet.page.title
                    textFormat: Text.PlainText
                    font: Design.title
                    color: Design.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: sheet.page.title
                }
            }
            Text {
                width: parent.width
                text: sheet.page.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: Design.secondary
            }
        }
    }

    Item {
        width: parent.width
        height: look.contentTop
    }
    Column {
        width: parent.width
        spacing: look.spacing
        FormGroup {
            objectName: "calendarRows"
            width: parent.width
            visible: sheet.page.found
            Column {
                width: parent.width
                // Changes of the calendar list move the rows on the snappy preset (the reduced
                // ease-in-out under reduce motion).
                move: Transition {
                    NumberAnimation {
                        property: "y"
                        duration: Design.motionDuration(look.snappy, sheet.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, sheet.DesignEnvironment.reduceMotion)
                    }
                }
                Repeater {
                    model: sheet.page.keyedRows
                    Column {
                        id: entry
                        required property var modelData
                        width: parent.width
                        FormDivider {
                            width: parent.width
                            visible: entry.modelData.divider
                        }
                        Item {
                            width: parent.width
                            height: texts.implicitHeight + 2 * look.rowPadding
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: look.headerSpacing
                                Item {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: look.swatchFrame
                                    height: look.swatchSize
                                    Accessible.ignored: true
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: look.swatchSize
                                        height: look.swatchSize
                                        radius: width / 2
                                        color: entry.modelData.swatch
                                    }
                                }
                                Column {
                                    id: texts
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: look.tinySpacing
                                    // The name and its tag stand on one baseline.
                                    Row {
                                        spacing: look.spacing
                                        Text {
                                            id: calendarName
                                            objectName: "calendarName"
                                            text: entry.modelData.name
                                            textFormat: Text.PlainText
                                            font: Design.body
                                            color: Rules.pickColor(entry.modelData.read, Design.primary, Design.secondary)
                                        }
                                        SettingLabel {
                                            objectName: "defaultLabel"
                                            anchors.baseline: calendarName.baseline
                                            visible: entry.modelData.isDefault
                                            label: sheet.page.defaultLabel
                                        }
                                    }
                                    Text {
                                        visible: entry.modelData.showsNote
                                        text: entry.modelData.note
                                        textFormat: Text.PlainText
                                        font: Design.callout
                                        color: Design.secondary
                                    }
                                }
                            }
                            Row {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: look.spacing
                                MoreMenu {
                                    objectName: "calendarMore"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: entry.modelData.showsMakeDefault
                                    tooltip: sheet.page.moreTooltip
                                    accessibilityLabel: entry.modelData.moreLabel
                                    items: entry.modelData.menu
                                    onChosen: sheet.page.makeDefault(entry.modelData.id)
                                }
                                VornSwitch {
                                    objectName: "readSwitch"
                                    anchors.verticalCenter: parent.verticalCenter
                                    isOn: entry.modelData.read
                                    isBusy: entry.modelData.busy
                                    enabled: entry.modelData.switchEnabled
                                    Accessible.name: entry.modelData.switchLabel
                                    onActivated: sheet.page.toggle(entry.modelData.id)
                                }
                            }
                        }
                    }
                }
            }
        }
        FormNote {
            visible: sheet.page.hasFailure
            text: sheet.page.failure
            kind: "error"
        }
    }
}
