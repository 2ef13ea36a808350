// The General tab: the account header, the "About you" notes, the learned rules, the tour row,
// and at the foot the last-read line, the sign-out row and the version line, pinned to the
// bottom of `room` while the blocks above are shorter (taller, they scroll with the content).
import QtQuick
import Vorn.Design
import Vorn.Contacts
import Vorn.Items
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: section

    required property GeneralSettingsViewModel general
    required property NotesViewModel notesEditor
    property TidiedLineModel tidied
    // The height the section fills without scrolling.
    property real room: 0
    // The last-read line's time: the panel's fixed now, else its minute (paused while hidden).
    readonly property var envNow: DesignEnvironment.now
    readonly property var envMinute: DesignEnvironment.minute

    width: look.contentWidth
    spacing: look.blockSpacing
    onEnvNowChanged: section.general.setTime(section.envNow, section.envMinute)
    onEnvMinuteChanged: section.general.setTime(section.envNow, section.envMinute)
    Component.onCompleted: section.general.setTime(section.envNow, section.envMinute)

    SettingsLook {
        id: look
    }

    Column {
        id: blocks
        width: section.width
        spacing: look.blockSpacing

        AccountHeader {
            width: section.width
            general: section.general
        }

        FormGroup {
            objectName: "aboutYou"
            width: section.width
            title: section.general.texts.aboutYouTitle
            detail: section.general.texts.aboutYouDetail
            Loader {
                width: parent.width
                sourceComponent: NotesEditor {
                    notes: section.notesEditor
                }
            }
        }

        LearnedRulesSection {
            width: section.width
            visible: section.general.showsLearned
            general: section.general
        }

        FormGroup {
            objectName: "tour"
            width: section.width
            visible: section.general.showsTour
            SettingRow {
                width: parent.width
                mark: "symbol"
                markName: section.general.texts.tourSymbol
                markMeaning: "vorn"
                title: section.general.texts.tourTitle
                rowPadding: look.tourPadding
                VornButton {
                    title: section.general.texts.tourButton
                    variant: "quiet"
                    tone: "primary"
                    onClicked: section.general.takeTour()
                }
            }
        }

        // The pane fades out with its line.
        AppearSlot {
            id: tidiedSwap
            width: section.width
            shown: section.general.showsTidied
            FormGroup {
                objectName: "tidied"
                width: tidiedSwap.width
                Loader {
                    width: parent.width
                    active: Rules.either(section.general.showsTidied, tidiedSwap.present)
                    sourceComponent: Column {
                        topPadding: look.tidiedInset
                        bottomPadding: look.tidiedInset
                        TidiedLine {
                            width: parent.width
                            line: section.tidied
                        }
                    }
                }
            }
        }

    }

    // The flexible space that pushes the account lines to the bottom.
    Item {
        objectName: "pinSpace"
        width: section.width
        height: Math.max(0, section.room - blocks.height - accountLines.height - section.spacing - section.spacing)
    }

    Column {
        id: accountLines
        objectName: "accountLines"
        width: section.width
        spacing: look.smallSpacing

        Text {
            objectName: "lastRead"
            visible: section.general.showsLastRead
            text: section.general.lastRead
            textFormat: Text.PlainText
            font: Design.caption
            color: Rules.pickColor(section.general.lastReadAmber, Design.amber, Design.tertiary)
        }

        // The confirmation strip and the sign-out row swap in one place on the snappy preset:
        // the strip comes and goes with the appear transition, the row fades; each takes room
        // only while shown, so the two cross-fade.
        AppearSlot {
            id: strip
            objectName: "signOutSwap"
            width: parent.width
            shown: section.general.signOutConfirming
            InlineConfirm {
                objectName: "signOutStrip"
                width: accountLines.width
                message: section.general.texts.signOutMessage
                confirmTitle: section.general.texts.signOutConfirm
                workingTitle: section.general.texts.signOutWorking
                isWorking: section.general.signOutWorking
                failure: section.general.signOutFailure
                onCancelled: section.general.cancelSignOut()
                onConfirmed: section.general.confirmSignOut()
            }
        }

        FadePage {
            objectName: "signOutRow"
            width: parent.width
            shown: Rules.not_(section.general.signOutConfirming)
            motion: look.snappy
            Item {
                width: parent.width
                height: signOutRow.implicitHeight
                Row {
                    id: signOutRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: look.smallSpacing
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: section.general.showsSignedInAs
                        text: section.general.signedInAs
                        textFormat: Text.PlainText
                        font: Design.caption
                        color: Design.tertiary
                        elide: Text.ElideRight
                    }
                    VornButton {
                        objectName: "signOut"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: section.general.showsSignedInAs
                        title: section.general.texts.signOut
                        titleFont: Design.caption
                        variant: "quiet"
                        tone: "secondary"
                        onClicked: section.general.askToSignOut()
                    }
                }
                Row {
                    objectName: "version"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: look.smallSpacing
                    RollingDigits {
                        anchors.verticalCenter: parent.verticalCenter
                        text: section.general.version
                        font: Design.caption
                        color: Design.quaternary
                    }
                    // The check: a plain 20 pt round button, its symbol brightening under the
                    // pointer; while a check runs on screen, a turning symbol made for each run,
                    // so a stop leaves it upright.
                    VornPressable {
                        id: checkButton
                        objectName: "checkButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: look.versionButton
                        height: look.versionButton
                        ringRadius: look.versionButton
                        text: section.general.texts.checkTooltip
                        enabled: !section.general.checking
                        onClicked: section.general.checkForUpdates()
                        Symbol {
                            objectName: "checkUpdates"
                            anchors.centerIn: parent
                            visible: !spinning.active
                            name: section.general.texts.checkSymbol
                            size: look.versionSymbol
                            weight: look.semibold
                            color: Rules.pickColor(checkButton.hovering, Design.secondary, Design.quaternary)
                        }
                        Loader {
                            id: spinning
                            objectName: "checkSpinning"
                            anchors.centerIn: parent
                            active: Rules.both(section.general.checking, section.DesignEnvironment.onScreen)
                            visible: spinning.active
                            // The Loader turns, not its item: an item it lets go keeps no animation
                            // running until it is deleted.
                            RotationAnimation on rotation {
                                from: 0
                                to: look.fullTurn
                                duration: look.spinMs
                                loops: Animation.Infinite
                                running: spinning.active
                            }
                            sourceComponent: Symbol {
                                name: section.general.texts.checkSymbol
                                size: look.versionSymbol
                                weight: look.semibold
                                color: Design.quaternary
                            }
                        }

                        TooltipTip {
                            item: checkButton
                            text: section.general.texts.checkTooltip
                            hovering: checkButton.hovering
                        }
                    }
                }
            }
        }
    }
}
