// A closed reminder's row: its title, the note of who closed it, and "Reopen".
import Vorn.Design
import Vorn.Reminders

ListRow {
    id: line

    required property ClosedReminderLineModel closed

    enabled: line.closed.idle
    title: line.closed.title
    detail: line.closed.detail
    icon: line.closed.symbol
    iconMeaning: line.closed.meaning
    actions: line.closed.actions
    dimmed: line.closed.dimmed
    onActionTriggered: line.closed.reopen()
}
