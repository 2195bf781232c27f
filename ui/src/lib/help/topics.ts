/** The text of all the help. Only the help pages import it, so that no other screen loads it. */
import { parseHelpTopic, type HelpTopic } from './markup';

const texts = import.meta.glob<string>('./topics/*.md', { query: '?raw', import: 'default', eager: true });

export const helpTopics: HelpTopic[] = Object.entries(texts)
  .map(([path, text]) => parseHelpTopic(path.slice('./topics/'.length, -'.md'.length), text))
  .sort((a, b) => a.title.localeCompare(b.title));

export function findHelpTopic(slug: string): HelpTopic | undefined {
  return helpTopics.find((topic) => topic.slug === slug);
}
