// Why the assistant prepared a proposal: the conversation's messages and the user's private
// note about it, or the line of a read that runs or failed.
import QtQuick
import Vorn.Design
import Vorn.Proposals
// Delegates reach their view by its id, which the Qt 6.4 linter reports as unqualified.
// qmllint disable unqualified

Column {
    id: section

    required property ProposalsViewModel proposals
    required property string proposalId
    required property var evidence

    readonly property var metrics: section.proposals.metrics

    Text {
        width: section.width
        visible: section.evidence.isLoading
        text: section.evidence.status
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Design.tertiary
    }
    Row {
        width: section.width
        visible: section.evidence.isFailed
        spacing: section.metrics.failedSpacing
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - retry.width - parent.spacing)
            text: section.evidence.status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.tertiary
        }
        VornButton {
            id: retry
            anchors.verticalCenter: parent.verticalCenter
            title: section.evidence.retryTitle
            variant: "quiet"
            tone: "primary"
            onClicked: section.proposals.toggleEvidence(section.proposalId)
        }
    }

    // The pane.
    Item {
        width: section.width
        height: section.metrics.paneTop
        visible: section.evidence.isShown
    }
    Column {
        width: section.width
        visible: section.evidence.isShown
        spacing: section.metrics.paneSpacing
        Text {
            text: section.evidence.heading
            textFormat: Text.PlainText
            font: Design.footnote
            color: Design.tertiary
            Accessible.role: Accessible.Heading
            Accessible.name: section.evidence.heading
        }
        Text {
            width: parent.width
            visible: section.evidence.hasEmpty
            text: section.evidence.empty
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.tertiary
        }
        Repeater {
            model: section.evidence.bubbles
            delegate: Bubble {
                required property var modelData
                width: section.width
                text: modelData.text
                from: modelData.from
                maxWidth: section.metrics.evidenceBubbleWidth
                fontSize: section.metrics.bubbleTextSize
            }
        }
        Column {
            width: parent.width
            topPadding: section.metrics.noteLabelTop
            Text {
                text: section.evidence.noteLabel
                textFormat: Text.PlainText
                font: Design.footnote
                color: Design.tertiary
            }
        }
        VornTextField {
            width: parent.width
            label: section.evidence.noteLabel
            prompt: section.evidence.notePrompt
            text: section.evidence.noteText
            font: Design.body
            fieldHeight: section.metrics.fieldHeight
            multiline: true
            minHeight: section.metrics.noteMinHeight
            onEdited: text => section.proposals.editNote(section.proposalId, text)
        }
        Item {
            width: parent.width
            height: Math.max(footer.implicitHeight, save.implicitHeight)
            Text {
                id: footer
                anchors.left: parent.left
                anchors.right: save.left
                anchors.rightMargin: section.metrics.footerSpacing
                anchors.verticalCenter: parent.verticalCenter
                text: section.evidence.footer
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.caption
                color: Design.tertiary
            }
            VornButton {
                id: save
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: section.evidence.saveEnabled
                title: section.evidence.saveTitle
                variant: "quiet"
                tone: "primary"
                onClicked: section.proposals.saveNote(section.proposalId)
            }
        }
    }
}
