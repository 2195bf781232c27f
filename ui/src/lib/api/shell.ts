/** What the window shell does for the page. */
import { send } from './call';

export const productName = 'Quorin Accounting';

export interface FileDialogOptions {
  title: string;
  defaultPath?: string;
  directory?: boolean;
  filters?: { name: string; extensions: string[] }[];
}

let version: Promise<string> | undefined;

/** Empty when the shell doesn't say. */
export function appVersion(): Promise<string> {
  return (version ??= send<string>('plugin:app|version').catch(() => ''));
}

/** The chosen path, or null when the user cancels. */
export function openDialog(options: FileDialogOptions): Promise<string | null> {
  return send('plugin:dialog|open', { options });
}

export function saveDialog(options: FileDialogOptions): Promise<string | null> {
  return send('plugin:dialog|save', { options });
}

export async function confirmAction(message: string, okLabel = 'Yes'): Promise<boolean> {
  const buttons = { ok: okLabel, cancel: 'Cancel' };
  return (await send('plugin:dialog|message', { message, title: productName, kind: 'warning', buttons })) === okLabel;
}
