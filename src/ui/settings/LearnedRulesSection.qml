// The rules Vorn learned from the user's corrections, each with its count and "Forget".
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

FormGroup {
    id: group

    required property GeneralSettingsViewModel general

    objectName: "learned"
    title: group.general.texts.learnedTitle
    detail: group.general.texts.learnedDetail

    SettingsLook {
        id: look
    }

    Column {
        width: parent.width
        Repeater {
            model: group.general.ruleRows
            Column {
                id: entry
                required property var modelData
                width: parent.width
                FormDivider {
                    width: parent.width
                    visible: entry.modelData.divider
                }
                // The rule and its Forget stand on the rule's first baseline.
                Item {
                    width: parent.width
                    height: texts.implicitHeight + 2 * look.ruleInset
                    Column {
                        id: texts
                        y: look.ruleInset
                        width: parent.width - forget.width - look.spacing
                        spacing: look.tinySpacing
                        Text {
                            id: ruleText
                            objectName: "ruleText"
                            width: parent.width
                            text: entry.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Design.body
                            color: Design.primary
                        }
                        Text {
                            visible: entry.modelData.showsCount
                            text: entry.modelData.count
                            textFormat: Text.PlainText
                            font: Design.callout
                            color: Design.secondary
                        }
                    }
                    VornButton {
                        id: forget
                        objectName: "forget"
                        anchors.right: parent.right
                        y: texts.y + ruleText.y + ruleText.baselineOffset - forget.baselineOffset
                        visible: entry.modelData.showsForget
                        enabled: entry.modelData.forgetEnabled
                        title: group.general.texts.forget
                        variant: "quiet"
                        tone: "secondary"
                        onClicked: group.general.askForget(entry.modelData.id)
                    }
                }
                AppearSlot {
                    id: confirmSwap
                    width: parent.width
                    shown: entry.modelData.showsConfirm
                    InlineConfirm {
                        objectName: "forgetStrip"
                        width: entry.width
                        message: group.general.texts.forgetMessage
                        confirmTitle: group.general.texts.forget
                        workingTitle: group.general.texts.forgetting
                        isWorking: group.general.forgetWorking
                        failure: group.general.forgetFailure
                        onCancelled: group.general.cancelForget()
                        onConfirmed: group.general.confirmForget()
                    }
                }
                Item {
                    width: parent.width
                    height: look.stripGap
                    visible: entry.modelData.showsConfirm
                }
            }
        }
    }
}
