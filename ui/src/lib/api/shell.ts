/** What the window shell does for the page. */
import { send } from './call';

export const productName = 'Quorin Accounting';

export interface FileKind {
  name: string;
  extensions: string[];
}

export interface FileDialogOptions {
  title: string;
  defaultPath?: string;
  directory?: boolean;
  filters?: FileKind[];
}

let version: Promise<string> | undefined;

/** Empty when the shell doesn't say. */
export function appVersion(): Promise<string> {
  return (version ??= send<string>('plugin:app|version').catch(() => ''));
}

let doubleClick = 400;

/** How soon, in milliseconds, a second press counts as part of the first on this desktop: GTK's default until it says. */
export function doubleClickTime(): number {
  return doubleClick;
}

/** Takes in the desktop's settings that the page keeps to. */
export async function readDesktopSettings(): Promise<void> {
  doubleClick = await send<number>('plugin:app|double_click_time').catch(() => doubleClick);
}

/** The chosen path, or null when the user cancels. */
export function openDialog(options: FileDialogOptions): Promise<string | null> {
  return send('plugin:dialog|open', { options });
}

/** Asks where to save a file of one kind. The suggested name and the chosen path both get its extension. */
export async function saveDialog(title: string, name: string, kind: FileKind): Promise<string | null> {
  const ending = `.${kind.extensions[0]}`;
  const withEnding = (path: string) => (path.toLowerCase().endsWith(ending) ? path : path + ending);
  const options: FileDialogOptions = { title, defaultPath: withEnding(name), filters: [kind] };
  const chosen = await send<string | null>('plugin:dialog|save', { options });
  return chosen === null ? null : withEnding(chosen);
}

/** Whether the user answers `okLabel`. With `keepsByDefault`, Enter answers `cancelLabel`, as it must where OK throws work away. */
export async function confirmAction(
  message: string,
  okLabel = 'Yes',
  cancelLabel = 'Cancel',
  keepsByDefault = false,
): Promise<boolean> {
  const buttons = { ok: okLabel, cancel: cancelLabel, cancelByDefault: keepsByDefault };
  return (await send('plugin:dialog|message', { message, title: productName, kind: 'warning', buttons })) === okLabel;
}

/** Opens a new message in the user's mail program. False when none is set up. */
export function composeMail(link: string): Promise<boolean> {
  return send('plugin:mail|compose', { link });
}
