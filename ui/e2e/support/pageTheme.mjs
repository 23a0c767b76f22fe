// Chooses the page's theme the way a person does: the theme button cycles light, dark, system.
export async function chooseTheme(page, theme) {
  const button = page.getByRole('button', { name: /^(Appearance|Apparence): / });
  for (let clicks = 0; clicks < 3; clicks += 1) {
    const shown = await page.evaluate(() => document.documentElement.dataset.themePreference);
    if (shown === theme) return;
    await button.click();
  }
  throw new Error(`The theme button never reached ${theme}.`);
}
