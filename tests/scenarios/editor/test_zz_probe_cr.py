"""Probe (not kept): Enter in the chat box."""
from support import paths
from support.publishing import start_publishing_editor, action_row, CHAT_TEXT, ADD_ENTRY, NEXT


def test_probe(seat, driver, service):
    editor = start_publishing_editor(seat, driver, service.port)
    editor.page(7, said=None)
    editor.click(action_row(1))
    editor.click(CHAT_TEXT)
    driver.type_text("Hi")
    driver.key("enter")
    driver.type_text("there")
    driver.sync(editor.window)
    editor.screenshot(paths.BUILD_DIR / "i25probe" / "typed.png")
    editor.click(ADD_ENTRY, wait="chat")
    editor.click((400, 433))
    editor.screenshot(paths.BUILD_DIR / "i25probe" / "row.png")
    editor.close()
