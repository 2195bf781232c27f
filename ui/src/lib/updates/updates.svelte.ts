/** The newer release, if there is one, and its download. Both last as long as the page. */
import { action } from '$lib/action.svelte';
import { send } from '$lib/api/call';

interface Update {
  rid: number;
  version: string;
  /** The release notes. */
  body: string | null;
}

type DownloadEvent =
  | { event: 'Started'; data: { contentLength: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

/** The shell delivers a channel's messages as events of the window. */
const channel = '__CHANNEL__:update';

class Updates {
  available = $state.raw<Update | null>(null);
  /** 0 while it isn't known. */
  percent = $state(0);
  readonly installing = action();

  /** A check that fails is the same as no update. */
  async check(): Promise<void> {
    this.available = await send<Update | null>('plugin:updater|check').catch(() => null);
  }

  async installAndRestart({ rid }: Update): Promise<void> {
    let total = 0;
    let received = 0;
    this.percent = 0;
    const follow = (arrival: Event) => {
      const message = (arrival as CustomEvent<DownloadEvent>).detail;
      if (message.event === 'Started') total = message.data.contentLength ?? 0;
      if (message.event === 'Progress') received += message.data.chunkLength;
      this.percent = total && Math.round((received / total) * 100);
    };

    addEventListener(channel, follow);
    try {
      await send('plugin:updater|download_and_install', { rid, onEvent: channel });
    } finally {
      removeEventListener(channel, follow);
    }
    await send('plugin:process|restart');
  }
}

export const updates = new Updates();
