/*
 * Shows the native folder chooser without blocking and reports the choice through a callback.
 * pick_folder hands a heap-allocated callback to the dialog's response signal; on_response calls
 * it once the user answers, then releases the dialog.
 */
#include "shell/folder_picker.hpp"

#include "shell/gobject_ptr.hpp"

namespace vyre::shell {
namespace {

using Done = std::function<void(Result<std::optional<std::string>>)>;

void on_response(GtkNativeDialog* dialog, int response, gpointer data) {
  // The reference from the dialog's creation ends with its answer; dropping it also frees `done` through the
  // signal's notify.
  const auto owned = GObjectPtr<GtkNativeDialog>::adopt(dialog);
  // Still valid for the call at the end, since `owned` keeps the dialog, and with it the callback,
  // until this function returns.
  auto* done = static_cast<Done*>(data);
  std::optional<std::string> chosen;
  // Cancelling, or choosing a folder that has no local path, leaves `chosen` empty, which is
  // reported as a success without a value.
  if (response == GTK_RESPONSE_ACCEPT) {
    auto file = GObjectPtr<GFile>::adopt(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)));
    if (file) {
      GCharPtr path(g_file_get_path(file.get()));
      if (path) chosen = path.get();
    }
  }
  (*done)(chosen);
}

}  // namespace

void WindowFacilities::pick_folder(Done done) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "Choose a folder", parent_, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select", "_Cancel");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), FALSE);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(on_response), new Done(std::move(done)),
      [](gpointer data, GClosure*) { delete static_cast<Done*>(data); }, GConnectFlags{});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace vyre::shell
