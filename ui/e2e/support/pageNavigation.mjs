// Moving around the page the way a person does: the sidebar's sections and the language menu.
import { eventually } from './eventually.mjs';

export const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The sidebar button's name may end with its state dot.
export async function openSection(page, label) {
  await page
    .getByRole('navigation', { name: 'Telvora Vuze' })
    .getByRole('button', { name: new RegExp(`^${escapeRegExp(label)}( |$)`) })
    .click();
}

export async function chooseLanguage(page, language) {
  await page.getByRole('combobox', { name: /^(Language|Langue)$/ }).selectOption(language);
  await eventually(
    async () => (await page.evaluate(() => document.documentElement.lang)) === language,
    `the page speaks ${language}`,
  );
}
