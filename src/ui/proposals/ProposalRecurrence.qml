// Which occurrences of a repeating meeting a change touches, and the way to the calendar site.
import QtQuick
import Vorn.Design
import Vorn.Proposals

Column {
    id: section

    required property ProposalsViewModel proposals
    required property string proposalId
    required property var recurrence

    spacing: section.proposals.metrics.sectionSpacing

    Text {
        width: section.width
        text: section.recurrence.question
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Design.secondary
    }
    Flow {
        width: section.width
        spacing: section.proposals.metrics.buttonSpacing
        enabled: Rules.not_(section.recurrence.disabled)
        VornButton {
            title: section.recurrence.occurrenceTitle
            variant: "quiet"
            tone: "secondary"
            onClicked: section.proposals.setScope(section.proposalId, false)
        }
        VornButton {
            title: section.recurrence.seriesTitle
            variant: "quiet"
            tone: "secondary"
            onClicked: section.proposals.setScope(section.proposalId, true)
        }
        VornButton {
            visible: section.recurrence.hasLink
            title: section.recurrence.linkTitle
            systemImage: section.recurrence.linkSymbol
            variant: "quiet"
            tone: "secondary"
            onClicked: section.proposals.openProviderLink(section.proposalId, DesignEnvironment.linkOpener)
        }
    }
}
